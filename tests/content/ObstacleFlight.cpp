/*
 * Runs a real game for obstacle tests: it can swap in a level of one step, boots it until a ball
 * is in the hand, and throws that ball either with a simulated finger or by giving the ball
 * manager a computed launch. The finger path goes through the game's input, while the computed
 * path builds up from LaunchThrough to ThrowThrough to ThrowAt, each using the one before. Level
 * objects are looked up again on each call, so the answers follow the level as balls and steps
 * change. Misuse, such as throwing without a ball, raises std::logic_error.
 */
#include "content/ObstacleFlight.h"

#include <array>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/LevelServices/BallisticSolver.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/Obstacles/Obstacle.h"
#include "game/PlayerSystems/DragGesture.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using VALMOR::Core::ConfigAssets::SO_BasicSettings;
using VALMOR::Core::ConfigAssets::SO_GameLevelsPack;
using VALMOR::Core::ConfigAssets::SO_Level;

// The shipped level whose environment and template the test level takes.
constexpr std::size_t kBaseLevel = 2;
// Enough balls for a test to throw several times before the level runs out.
constexpr int kBudget = 12;
constexpr int kFinger = 0;
constexpr int kDragFrames = 12;
constexpr int kHoldFrames = 6;

ObstacleFlight::ContentPack OneStep(ObstacleFlight::ContentPack pack,
                                    std::vector<ObstacleFlight::StepObstacle> obstacles, int distance) {
    // The level and the settings are copied before being changed, so the loaded content they came
    // from keeps its values. `at` throws if the pack has fewer than three levels.
    auto level = std::make_shared<SO_Level>(*pack.BasicSettings->GameLevels().at(kBaseLevel));
    level->BallsLimit = kBudget;
    level->LevelSteps = {{.Distance = distance,
                          .Stand = VALMOR::StandSystems::StandType::Simple,
                          .Obstacles = std::move(obstacles)}};
    auto levels = std::make_shared<SO_GameLevelsPack>();
    levels->GameLevels = {level};
    auto settings = std::make_shared<SO_BasicSettings>(*pack.BasicSettings);
    settings->DebugLevelsLoadings = false;
    settings->LevelsPack = levels;
    pack.BasicSettings = settings;
    return pack;
}

}  // namespace

ObstacleFlight::StepObstacle ObstacleFlight::AtDefault(Type type) {
    StepObstacle placement;
    placement.ObstacleType = type;
    placement.PositionType = StepObstacle::PosType::DefaultForPrefab;
    return placement;
}

// The list is captured by reference and moved out, so the lambda is good for one call, made while
// this constructor is still running.
ObstacleFlight::ObstacleFlight(std::vector<StepObstacle> obstacles, int distance)
    : ObstacleFlight([&obstacles, distance](ContentPack pack) {
          return OneStep(std::move(pack), std::move(obstacles), distance);
      }) {}

ObstacleFlight::ObstacleFlight(const std::function<ContentPack(ContentPack)>& adjust)
    : harness_(
          {.dataDirectory = data_.Path(), .width = std::nullopt, .height = std::nullopt, .adjust = adjust}) {
    // The wait is skipped if the boot failed. A failure is recorded rather than asserted, since
    // ASSERT cannot be used in a constructor; the object still exists, and the test body runs on.
    const bool ready = harness_.BootToFirstLevel() && RunUntil([this] { return BallInHand(); }, 600);
    if (!ready) ADD_FAILURE() << "the level never came up with a ball in the hand";
}

ObstacleFlight::~ObstacleFlight() = default;

void ObstacleFlight::Frames(int count) {
    harness_.Frames(count);
}

bool ObstacleFlight::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return harness_.RunUntil(done, maxFrames);
}

VALMOR::LevelServices::LevelStepsController& ObstacleFlight::steps() const {
    auto* controller = harness_.engine().FindObjectOfType<VALMOR::LevelServices::LevelStepsController>();
    if (!controller) throw std::logic_error("no level is running");
    return *controller;
}

// `at` throws std::out_of_range for an index past the step's obstacles.
VALMOR::Obstacles::Obstacle& ObstacleFlight::obstacle(std::size_t index) const {
    return *steps().ActiveParts().Obstacles.at(index);
}

VALMOR::BallSystems::BallManager& ObstacleFlight::ballManager() const {
    auto* manager = harness_.engine().FindObjectOfType<VALMOR::BallSystems::BallManager>();
    if (!manager) throw std::logic_error("no character in the level");
    return *manager;
}

VALMOR::BallSystems::Ball* ObstacleFlight::ball() const {
    return ballManager().CurrentBall();
}

bool ObstacleFlight::BallInHand() const {
    const VALMOR::BallSystems::Ball* held = ball();
    // A ball in flight can still be the current one, so its body has to be kinematic as well to
    // count as held.
    return held && held->rb && held->rb->isKinematic();
}

float ObstacleFlight::PerfectPower() const {
    return VALMOR::PlayerSystems::PlayerThrow::PowerOnTheAimPoint(
        steps().Player().PlayerThrow().GetLevelStepDistance());
}

VALMOR::BallSystems::Ball& ObstacleFlight::ThrowWithPower(float power) {
    if (!BallInHand()) throw std::logic_error("no ball in the hand to throw");
    // Taken before the drag, so the reference stays on this ball whatever becomes the current one
    // after the throw.
    VALMOR::BallSystems::Ball& thrown = *ball();
    auto& input = *engine().FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
    platform::TouchInput& touch = engine().touch();
    VALMOR::PlayerSystems::DragGesture drag(kFinger, kDragFrames);
    drag.Press(touch, engine().screen(), input, power);
    for (bool done = false; !done;) {
        Frames(1);
        done = drag.Step(touch);
    }
    // No frame follows the drag's last step inside the loop, so these let the game take it in, and
    // hold the power, before the finger lifts.
    Frames(kHoldFrames);
    drag.Release(touch);
    // The ball does not have to leave in the frame of the release; its body turning non-kinematic
    // is the sign that it has.
    if (!RunUntil([&] { return !thrown.rb->isKinematic(); }, 120))
        throw std::logic_error("the release threw nothing");
    return thrown;
}

platform::Vector3 ObstacleFlight::LaunchThrough(const platform::Vector3& point, float speed) const {
    platform::Vector3 flatter(0.0f);
    platform::Vector3 steeper(0.0f);
    // The solver takes gravity as a positive number, hence the minus: a world gravity of -9.81
    // goes in as 9.81. Both results start at zero, which is what callers see when the speed cannot
    // reach the point.
    VALMOR::LevelServices::BallisticSolver::solve_ballistic_arc(ball()->transform().position(), speed, point,
                                                                -harness_.engine().physics().gravity().y,
                                                                flatter, steeper);
    return flatter;
}

VALMOR::BallSystems::Ball& ObstacleFlight::ThrowThrough(const platform::Vector3& point, float speed) {
    if (!BallInHand()) throw std::logic_error("no ball in the hand to throw");
    VALMOR::BallSystems::Ball& thrown = *ball();
    const platform::Vector3 launch = LaunchThrough(point, speed);
    // Must come before the normalize below, which would divide by zero and give a direction of
    // NaN.
    if (launch == platform::Vector3(0.0f)) throw std::logic_error("the point is out of reach");
    ballManager().Throw(glm::normalize(launch), speed);
    return thrown;
}

VALMOR::BallSystems::Ball& ObstacleFlight::ThrowAt(const platform::GameObject& piece, float speed) {
    std::array<platform::Vector3, 3> seen{};
    for (platform::Vector3& at : seen) {
        Frames(1);
        at = SolidPoint(piece);
    }
    // Scaled by the time scale, because in slow motion a frame covers less game time and the
    // speeds would come out too low.
    const float dt = static_cast<float>(kFrameSeconds) * engine().time().timeScale;
    const platform::Vector3 velocity = (seen[2] - seen[1]) / dt;
    // Second difference of the three samples. Positions 0, 0.01 and 0.03 at dt = 1/60 give a
    // velocity of 1.2 and an acceleration of 36.
    const platform::Vector3 acceleration = (seen[2] - 2.0f * seen[1] + seen[0]) / (dt * dt);
    const platform::Vector3 from = ball()->transform().position();
    platform::Vector3 target = seen[2];
    // The flight time depends on the target and the target on the flight time, so a few rounds
    // bring the two together.
    for (int i = 0; i < 4; ++i) {
        const platform::Vector3 launch = LaunchThrough(target, speed);
        const float across = glm::length(platform::Vector2(launch.x, launch.z));
        // No horizontal speed means no arc was found; the target stays, and ThrowThrough reports
        // it as out of reach.
        if (across <= 0.0f) break;
        // Gravity leaves horizontal speed alone, so distance over speed is the time of flight: 6 m
        // at 8 m/s takes 0.75 s.
        const float flight = glm::length(platform::Vector2(target.x - from.x, target.z - from.z)) / across;
        // Each round starts again from the last seen position, so errors of earlier guesses do not
        // add up.
        target = seen[2] + velocity * flight + 0.5f * acceleration * flight * flight;
    }
    return ThrowThrough(target, speed);
}

platform::GameObject& ObstacleFlight::Piece(const platform::GameObject& root, std::string_view name) {
    std::vector<const platform::Transform*> open{&root.transform()};
    while (!open.empty()) {
        const platform::Transform* at = open.back();
        open.pop_back();
        if (at->gameObject().name() == name) return at->gameObject();
        // Pushed in reverse so that the first child is popped first: children A and B go on as B,
        // A, and all of A's tree is searched before B.
        for (auto child = at->children().rbegin(); child != at->children().rend(); ++child)
            open.push_back(*child);
    }
    throw std::logic_error("no piece named " + std::string(name) + " under " + root.name());
}

platform::Vector3 ObstacleFlight::SolidPoint(const platform::GameObject& piece) {
    const auto* collider = piece.GetComponent<platform::Collider>();
    if (!collider || collider->shapes().empty()) throw std::logic_error(piece.name() + " has no collider");
    // The shape's centre is in the collider's local space and needs the transform to become a
    // world point.
    return piece.transform().TransformPoint(collider->shapes().front().centre);
}

}  // namespace content
