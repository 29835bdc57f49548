/*
 * Turns one clock, wrapped to two leaps and two rests, into a pose built on the rest pose that
 * Awake captures. Update and the forecast share PoseAt, so both follow the same path.
 */
#include "game/Obstacles/Motion/Leap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace VALMOR::Obstacles::Motion {

void Leap::Awake() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    // Puts the object at the arc's start, x - 3 with the default span, so the first played frame
    // does not jump.
    Pose();
}

void Leap::Update() {
    if (!playing_) return;
    elapsed_ = std::fmod(elapsed_ + engine().time().deltaTime, 2.0f * (duration + pause));
    Pose();
}

void Leap::Pose() {
    const platform::Pose pose = PoseAt(elapsed_);
    transform().SetLocalPositionAndRotation(pose.position, pose.rotation);
}

platform::Pose Leap::LocalPoseAfter(float seconds) const {
    if (!playing_) return {transform().localPosition(), transform().localRotation()};
    return PoseAt(std::fmod(elapsed_ + seconds, 2.0f * (duration + pause)));
}

platform::Pose Leap::PoseAt(float elapsed) const {
    const float cycle = duration + pause;
    const bool back = elapsed >= cycle;
    // The cap holds the landing pose through the rest. By default a cycle lasts 3 s, so elapsed
    // 3.8 is 0.8 s into the leap back: u is 0.5, the top of the arc.
    const float u = std::min((back ? elapsed - cycle : elapsed) / duration, 1.0f);
    const float direction = back ? -1.0f : 1.0f;
    const float along = direction * (u - 0.5f) * span;
    const float up = 4.0f * height * u * (1.0f - u);
    // The arc's slope along the travel: a leap back turns the look about y first.
    const float pitch = std::atan(4.0f * height * (1.0f - 2.0f * u) / span);
    const platform::Quaternion heading =
        back ? glm::angleAxis(std::numbers::pi_v<float>, platform::math::kUp) : platform::math::Identity();
    // The pitch acts before the half turn, so one slope formula lifts the nose at take-off in both
    // directions.
    return {restPosition_ + platform::Vector3(along, up, 0.0f),
            restRotation_ * heading * glm::angleAxis(pitch, platform::Vector3(0.0f, 0.0f, 1.0f))};
}

}  // namespace VALMOR::Obstacles::Motion
