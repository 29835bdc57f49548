/*
 * Applies an accumulated angle to the rotation captured in Awake, so Stop keeps the angle and Play
 * continues from it. The axis may have any length except zero, since it is normalized.
 */
#include "game/Obstacles/Motion/Spinner.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace VALMOR::Obstacles::Motion {

void Spinner::Awake() {
    rest_ = transform().localRotation();
}

platform::Quaternion Spinner::LocalRotationAfter(float seconds) const {
    if (!playing_) return transform().localRotation();
    return rest_ * glm::angleAxis(glm::radians(angle_ + degreesPerSecond * seconds), glm::normalize(axis));
}

void Spinner::Update() {
    if (!playing_) return;
    // Wrapped, so hours of play keep the angle's precision.
    angle_ = std::fmod(angle_ + degreesPerSecond * engine().time().deltaTime, 360.0f);
    // fmod keeps the sign, so a negative speed can leave -10, which becomes 350.
    if (angle_ < 0.0f) angle_ += 360.0f;
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle_), glm::normalize(axis)));
}

}  // namespace VALMOR::Obstacles::Motion
