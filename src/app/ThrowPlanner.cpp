#include "app/ThrowPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/BallFlight.h"
#include "app/StepForecast.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "platform/engine/Time.h"

namespace app {

namespace {

constexpr double kFixedStep = platform::Time::kFixedDeltaTime;
// The flight is looked at every physics step and halfway between, where the step sweeps the ball.
constexpr int kSamplesPerStep = 2;
// A flight not down through the ring by then has long been a miss.
constexpr double kLongestFlight = 7.0;
// Above the least power that throws, so that rounding in the drag never makes the throw abort.
constexpr float kPowerAboveLeast = 0.02f;
// Along the level, metres: the power is good once the flight comes down this near the aim point.
constexpr float kAlongTolerance = 0.002f;
constexpr int kPowerSteps = 24;
// The ball's centre this near the aim point as it comes down goes in (the rim keeps its own margin).
constexpr float kScoreRadius = 0.1f;
// Clearances are worked out up to this; anything clearer counts the same.
constexpr float kClearEnough = 2.0f * ThrowPlanner::kSafeClearance;
constexpr float kNoFloor = -std::numeric_limits<float>::infinity();
// The clearance given to a flight that does not go in.
constexpr float kMissed = -1.0f;

}  // namespace

double ThrowPlanner::StepAtOrBefore(double time) const {
    const double steps = std::floor((time - setting_.fixedTime) / kFixedStep + 1e-6);
    return setting_.fixedTime + std::max(0.0, steps) * kFixedStep;
}

// A physics step meets the pieces as the frame before it left them; frames end at the launch and
// every frame after it.
double ThrowPlanner::PoseTime(double stepTime, double launch) const {
    const double frames = std::ceil((stepTime - launch) / setting_.frame - 1e-6) - 1.0;
    return launch + std::max(0.0, frames) * setting_.frame;
}

ThrowPlanner::Launch ThrowPlanner::LaunchAt(double time) const {
    Launch launch;
    launch.time = time;
    launch.start = StepAtOrBefore(time);
    launch.aim = forecast_.AimPointAt(time);
    return launch;
}

void ThrowPlanner::Reach(Launch& launch, int step) const {
    static_assert(kLongestFlight / kFixedStep < kFlightSteps);
    if (step <= launch.known) return;
    const auto index = static_cast<std::size_t>(step);
    launch.shown[index] = PoseTime(launch.start + static_cast<double>(step) * kFixedStep, launch.time);
    launch.aimAt[index] = forecast_.AimPointAt(launch.shown[index]);
    launch.known = step;
}

ThrowPlanner::Flight ThrowPlanner::Fly(Launch& launch, float power, bool clearance,
                                       float clearanceFloor) const {
    Flight flight;
    flight.clearance = kClearEnough;
    const platform::Vector3& aim = launch.aim;
    const platform::Vector3 velocity = thrower_.LaunchVelocityFor(power, setting_.launchPoint, aim);
    if (glm::dot(velocity, velocity) < 1e-10f) return flight;
    const double start = launch.start;
    const BallFlight path(setting_.launchPoint, velocity, setting_.gravity, start);
    const int samplesPerStep = clearance ? kSamplesPerStep : 1;
    const double sample = kFixedStep / samplesPerStep;
    platform::Vector3 before = setting_.launchPoint - aim;
    for (int n = 1; n * sample <= kLongestFlight; ++n) {
        const double time = start + n * sample;
        const platform::Vector3 ball = path.At(time);
        const int step = (n + samplesPerStep - 1) / samplesPerStep;
        Reach(launch, step);
        const double shown = launch.shown[static_cast<std::size_t>(step)];
        const platform::Vector3 offset = ball - launch.aimAt[static_cast<std::size_t>(step)];
        if (clearance) {
            flight.clearance = forecast_.ClearanceAt(ball, setting_.ballRadius, shown, flight.clearance);
            if (flight.clearance < clearanceFloor) return flight;
        }
        if (path.VelocityAt(time).y < 0.0f && offset.y <= 0.0f) {
            const float into = before.y > 0.0f ? before.y / (before.y - offset.y) : 1.0f;
            const platform::Vector3 at = glm::mix(before, offset, into);
            flight.descends = true;
            flight.miss = {at.x, at.z};
            if (clearance) {
                const platform::Vector3 crossing = path.At(time - (1.0f - into) * sample);
                flight.clearance =
                    forecast_.ClearanceAt(crossing, setting_.ballRadius, shown, flight.clearance);
            }
            return flight;
        }
        before = offset;
    }
    return flight;
}

std::optional<float> ThrowPlanner::PowerToHit(Launch& launch) const {
    float low = thrower_.minimumThrowPower + kPowerAboveLeast;
    float high = 1.0f;
    const Flight weakest = Fly(launch, low, false, kNoFloor);
    const Flight strongest = Fly(launch, high, false, kNoFloor);
    if (!weakest.descends || !strongest.descends) return std::nullopt;
    float lowMiss = weakest.miss.y;
    float highMiss = strongest.miss.y;
    if (lowMiss > 0.0f || highMiss < 0.0f) return std::nullopt;
    // Regula falsi, halving the end that stays (the Illinois way) so that both ends close in.
    int kept = 0;
    float power = low;
    for (int i = 0; i < kPowerSteps; ++i) {
        power = highMiss > lowMiss ? (low * highMiss - high * lowMiss) / (highMiss - lowMiss)
                                   : 0.5f * (low + high);
        const Flight flight = Fly(launch, power, false, kNoFloor);
        if (!flight.descends) return std::nullopt;
        const float miss = flight.miss.y;
        if (std::abs(miss) < kAlongTolerance) break;
        if (miss < 0.0f) {
            low = power;
            lowMiss = miss;
            if (kept == 1) highMiss *= 0.5f;
            kept = 1;
        } else {
            high = power;
            highMiss = miss;
            if (kept == -1) lowMiss *= 0.5f;
            kept = -1;
        }
    }
    return power;
}

std::optional<ThrowPlan> ThrowPlanner::Try(double release, float clearanceFloor) const {
    Launch launch = LaunchAt(release + setting_.launchDelay);
    const std::optional<float> power = PowerToHit(launch);
    if (!power) return std::nullopt;
    const Flight flight = Fly(launch, *power, true, clearanceFloor);
    const bool goesIn = flight.descends && glm::length(flight.miss) <= kScoreRadius;
    return ThrowPlan{release, *power, goesIn ? flight.clearance : std::min(flight.clearance, kMissed)};
}

std::optional<ThrowPlan> ThrowPlanner::At(double release) const {
    return Try(release, kNoFloor);
}

std::optional<ThrowPlan> ThrowPlanner::Plan(double earliest) const {
    if (!forecast_.Moves()) return At(earliest);
    const int moments = static_cast<int>(kHorizonSeconds / setting_.frame);
    for (int k = 0; k <= moments; ++k) {
        const std::optional<ThrowPlan> plan = Try(earliest + k * setting_.frame, kSafeClearance);
        if (plan && plan->clearance >= kSafeClearance) return plan;
    }
    // Nothing passes with room to spare: the clearest there is.
    std::optional<ThrowPlan> best;
    for (int k = 0; k <= moments; ++k) {
        const std::optional<ThrowPlan> plan = At(earliest + k * setting_.frame);
        if (plan && (!best || plan->clearance > best->clearance)) best = plan;
    }
    return best;
}

}  // namespace app
