/*
 * Derives the angle from the time played and applies it to the rotation captured in Awake, so each
 * frame is independent of the previous rotation.
 */
#include "game/Obstacles/Motion/Swing.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace VALMOR::Obstacles::Motion {

void Swing::Awake() {
    rest_ = transform().localRotation();
}

float Swing::angle() const {
    return AngleAt(elapsed_);
}

// With the defaults, 0.75 s gives +30 degrees, 1.5 s gives 0 and 2.25 s gives -30.
float Swing::AngleAt(float elapsed) const {
    return amplitudeDegrees * std::sin(2.0f * std::numbers::pi_v<float> * (elapsed / period + phase));
}

platform::Quaternion Swing::LocalRotationAfter(float seconds) const {
    if (!playing_) return transform().localRotation();
    return rest_ * glm::angleAxis(glm::radians(AngleAt(elapsed_ + seconds)), glm::normalize(axis));
}

void Swing::Update() {
    if (!playing_) return;
    // Wrapping by a whole period leaves the sine unchanged, so the swing shows no seam.
    elapsed_ = std::fmod(elapsed_ + engine().time().deltaTime, period);
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle()), glm::normalize(axis)));
}

}  // namespace VALMOR::Obstacles::Motion
