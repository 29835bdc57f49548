#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/DeviceClock.h"

namespace platform {
class Camera;
class Template;
}  // namespace platform

namespace VALMOR::BallSystems {

class Ball;
class BallCollisionBehaviour;

// The trigger volume around the ball: a close-call object that passes through it untouched makes a
// close call, and an effect is spawned near the ball, toward the camera. Times are the device's
// wall clock, as the events are handled.
class BallCloseCallTrigger final : public platform::Component {
public:
    // The ball this volume surrounds.
    platform::Ref<Ball> ball;
    // Built at each close call, on its own (not moved or destroyed with the ball).
    const platform::Template* closeCallParticles = nullptr;

    // The main camera, bound in the game scene's scope.
    void Construct(platform::Camera* mainCam);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void Awake() override;

private:
    using TimePoint = platform::DeviceClock::TimePoint;
    struct MarkerTime {
        platform::Ref<BallCollisionBehaviour> marker;
        TimePoint time;
    };
    // A handful of entries per ball: flat lists beat a map.
    using MarkerTimes = std::vector<MarkerTime>;

    void AtBallCollided(BallCollisionBehaviour* marker);
    void SpawnEffect();
    static MarkerTime* Find(MarkerTimes& times, const BallCollisionBehaviour& marker);
    static void Record(MarkerTimes& times, BallCollisionBehaviour& marker, TimePoint time);

    platform::Ref<platform::Camera> mainCam;
    // Close-call objects inside the volume, with the time each entered.
    MarkerTimes ColliderEnterTimeDict;
    // Marked objects the ball touched, with the time of the last touch.
    MarkerTimes ColliderLastHitTimeDict;
};

}  // namespace VALMOR::BallSystems
