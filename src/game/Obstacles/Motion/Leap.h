#pragma once

#include "platform/math/Math.h"
#include "platform/physics/Pose.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles::Motion {

// Leaps its object back and forth along its local x axis on game time: a parabolic arc of `span` and
// `height` over `duration` seconds, nose along the arc (its look points along +x), then a rest of
// `pause` seconds at the far end, then the leap back. The arc's ends lie at ∓span / 2 around the
// authored position. Still (at the first leap's start) until Play.
class Leap final : public platform::Component {
public:
    float span = 6.0f;
    float height = 2.5f;
    float duration = 1.6f;  // seconds, > 0
    float pause = 1.4f;     // seconds, >= 0

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // The local position and rotation after `seconds` more of game time: the pose now while still.
    platform::Pose LocalPoseAfter(float seconds) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Pose();
    platform::Pose PoseAt(float elapsed) const;

    platform::Vector3 restPosition_{0.0f};
    platform::Quaternion restRotation_ = platform::math::Identity();
    float elapsed_ = 0.0f;  // seconds played, wrapped to two leaps and their rests
    bool playing_ = false;
};

}  // namespace VALMOR::Obstacles::Motion
