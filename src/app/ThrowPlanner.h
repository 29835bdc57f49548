#pragma once

#include <array>
#include <optional>

#include "platform/math/Math.h"

namespace VALMOR::PlayerSystems {
class PlayerThrow;
}

namespace app {

class StepForecast;

// What a throw planned now depends on. Times are game seconds.
struct ThrowSetting {
    double now = 0.0;        // the game time the scene shows
    double frame = 0.0;      // one frame's game time
    double fixedTime = 0.0;  // the latest physics step at `now`
    // From letting go to the ball leaving the hand, and where it leaves it.
    double launchDelay = 0.0;
    platform::Vector3 launchPoint{0.0f};
    float ballRadius = 0.0f;
    platform::Vector3 gravity{0.0f};
};

// When to let go and with what power.
struct ThrowPlan {
    double release = 0.0;
    float power = 0.0f;
    // The flight's nearest approach to any piece until it goes down through the ring (capped).
    float clearance = 0.0f;
};

// Plans a throw through the ring of the active step: for a moment of letting go, the power whose
// flight comes down through the aim point where the forecast puts it then, worked out with the throw's
// own rule for the launch and the ball's own flight; among the moments ahead, the first whose flight
// passes every piece (the ring's own rim included) with room to spare. Plain arithmetic on the
// forecast: it allocates nothing.
class ThrowPlanner {
public:
    // Room to spare around a planned flight, metres: a frame's worth of the fastest motion.
    static constexpr float kSafeClearance = 0.06f;
    // How far ahead moments to let go are looked for: every motion's cycle fits in it.
    static constexpr double kHorizonSeconds = 4.0;

    ThrowPlanner(const StepForecast& forecast, const VALMOR::PlayerSystems::PlayerThrow& thrower,
                 const ThrowSetting& setting)
        : forecast_(forecast), thrower_(thrower), setting_(setting) {}

    // From `earliest` on; nothing when no power brings the ball down through the ring.
    std::optional<ThrowPlan> Plan(double earliest) const;
    // Letting go at `release`: the power and how clear that flight is.
    std::optional<ThrowPlan> At(double release) const;

private:
    // Physics steps in the longest flight looked at.
    static constexpr int kFlightSteps = 352;

    // A moment the ball leaves the hand, with what every flight tried from it shares: the physics
    // step its flights are counted from, the aim point then, and for each later step the time the
    // pieces are posed at and the aim point there, worked out the first time a flight reaches it.
    struct Launch {
        double time = 0.0;
        double start = 0.0;
        platform::Vector3 aim{0.0f};
        int known = 0;  // steps 1..known are worked out
        std::array<double, kFlightSteps + 1> shown;
        std::array<platform::Vector3, kFlightSteps + 1> aimAt;
    };

    struct Flight {
        bool descends = false;         // it comes down through the aim point's height
        platform::Vector2 miss{0.0f};  // there, from the aim point: sideways (x) and along the level (z)
        float clearance = 0.0f;
    };

    // `clearanceFloor`: the walk stops once the flight comes nearer than this to a piece.
    Flight Fly(Launch& launch, float power, bool clearance, float clearanceFloor) const;
    std::optional<float> PowerToHit(Launch& launch) const;
    Launch LaunchAt(double time) const;
    // Step `step` of `launch` worked out (steps come one after another).
    void Reach(Launch& launch, int step) const;
    std::optional<ThrowPlan> Try(double release, float clearanceFloor) const;
    double StepAtOrBefore(double time) const;
    double PoseTime(double stepTime, double launch) const;

    const StepForecast& forecast_;
    const VALMOR::PlayerSystems::PlayerThrow& thrower_;
    ThrowSetting setting_;
};

}  // namespace app
