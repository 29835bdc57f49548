/*
 * Computes each position from the rest point captured in Awake and the time played, so Play after
 * Stop resumes mid-wave.
 */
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
    transform().SetLocalPosition(PositionAt(elapsed_));
}

// With the defaults, 0.625 s is a quarter period: the sine is 1 and the object stands 0.3 above
// rest.
platform::Vector3 Bob::PositionAt(float elapsed) const {
    return rest_ + offset * std::sin(2.0f * std::numbers::pi_v<float> * (elapsed / period + phase));
}

platform::Vector3 Bob::LocalPositionAfter(float seconds) const {
    if (!playing_) return transform().localPosition();
    return PositionAt(elapsed_ + seconds);
}

}  // namespace VALMOR::Obstacles::Motion
