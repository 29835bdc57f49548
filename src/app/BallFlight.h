#pragma once

#include "platform/math/Math.h"

namespace app {

// A thrown ball's flight as the physics flies it. The simulation steps gravity before it moves a body,
// and Ball::Throw launches half a step of gravity early to make up for that, so at every fixed step
// the ball is on the parabola of its launch velocity, counted from the step before it was let go.
class BallFlight {
public:
    BallFlight(const platform::Vector3& start, const platform::Vector3& velocity,
               const platform::Vector3& gravity, double startTime)
        : start_(start), velocity_(velocity), gravity_(gravity), startTime_(startTime) {}

    platform::Vector3 At(double time) const {
        const auto t = static_cast<float>(time - startTime_);
        return start_ + velocity_ * t + 0.5f * gravity_ * t * t;
    }
    platform::Vector3 VelocityAt(double time) const {
        return velocity_ + gravity_ * static_cast<float>(time - startTime_);
    }

private:
    platform::Vector3 start_;
    platform::Vector3 velocity_;
    platform::Vector3 gravity_;
    double startTime_;
};

}  // namespace app
