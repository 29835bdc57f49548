#include "game/Obstacles/Motion/Bob.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace VALMOR::Obstacles::Motion {

void Bob::Awake() {
    rest_ = transform().localPosition();
}

void Bob::Update() {
    if (!playing_) return;
    elapsed_ = std::fmod(elapsed_ + engine().time().deltaTime, period);
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * (elapsed_ / period + phase));
    transform().SetLocalPosition(rest_ + offset * wave);
}

}  // namespace VALMOR::Obstacles::Motion
