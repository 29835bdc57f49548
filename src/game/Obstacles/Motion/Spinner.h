#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles::Motion {

// Turns its object steadily about a local axis, from the authored pose, on game time (slow motion
// slows it). Still until Play, so an obstacle can start it when it shows up.
class Spinner final : public platform::Component {
public:
    platform::Vector3 axis = platform::math::kForward;
    float degreesPerSecond = 90.0f;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // Degrees turned from the authored pose, 0..360.
    float angle() const { return angle_; }
    // The local rotation after `seconds` more of game time: the rotation now while still.
    platform::Quaternion LocalRotationAfter(float seconds) const;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Quaternion rest_ = platform::math::Identity();
    float angle_ = 0.0f;
    bool playing_ = false;
};

}  // namespace VALMOR::Obstacles::Motion
