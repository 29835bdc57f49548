#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles::Motion {

// Rocks its object to and fro about a local axis through its origin, like a load on a rope, on game
// time: the angle is amplitude × sin(2π (t / period + phase)) from the authored pose. Still until Play.
class Swing final : public platform::Component {
public:
    platform::Vector3 axis = platform::math::kForward;
    float amplitudeDegrees = 30.0f;
    float period = 3.0f;  // seconds, > 0
    float phase = 0.0f;   // fraction of a period

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    // The current angle from the authored pose, degrees.
    float angle() const;
    // The local rotation after `seconds` more of game time: the rotation now while still.
    platform::Quaternion LocalRotationAfter(float seconds) const;

protected:
    void Awake() override;
    void Update() override;

private:
    float AngleAt(float elapsed) const;

    platform::Quaternion rest_ = platform::math::Identity();
    float elapsed_ = 0.0f;  // seconds played, wrapped to the period
    bool playing_ = false;
};

}  // namespace VALMOR::Obstacles::Motion
