#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/Core/ConfigAssets/StepObstacle.h"
#include "harness/GameHarness.h"
#include "platform/math/Math.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::BallSystems {
class Ball;
class BallManager;
}  // namespace VALMOR::BallSystems
namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::Obstacles {
class Obstacle;
}

namespace content {

// The game on the headless engine over the shipped content (content/), booted into its first level
// (GameHarness) and run until a ball is in the hand (the test fails if it never is).
class ObstacleFlight {
public:
    using Type = VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType;
    using StepObstacle = VALMOR::Core::ConfigAssets::StepObstacle;
    using ContentPack = VALMOR::Core::ConfigAssets::ContentPack;

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static StepObstacle AtDefault(Type type);

    // The levels pack replaced by one level of a single step: a fixed stand `distance` metres out and
    // `obstacles` placed for it by the level builder from their shipped templates. It is the first
    // step, so its obstacles show up as soon as the level has started.
    ObstacleFlight(std::vector<StepObstacle> obstacles, int distance);
    // The shipped content as `adjust` leaves it.
    explicit ObstacleFlight(const std::function<ContentPack(ContentPack)>& adjust);
    ~ObstacleFlight();

    platform::Engine& engine() { return harness_.engine(); }
    void Frames(int count);
    // Runs frames until `done` holds (checked before each frame); false if it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    VALMOR::LevelServices::LevelStepsController& steps() const;
    // The step's obstacles in authored order.
    VALMOR::Obstacles::Obstacle& obstacle(std::size_t index = 0) const;
    VALMOR::BallSystems::BallManager& ballManager() const;
    // The ball the character holds or threw last; null between a score and the next ball.
    VALMOR::BallSystems::Ball* ball() const;
    bool BallInHand() const;

    // The power a player sets for a throw onto the aim point.
    float PerfectPower() const;
    // Throws as a player does: a finger goes down, drags up to `power` and lets go; runs until the
    // ball has left the hand. Returns it.
    VALMOR::BallSystems::Ball& ThrowWithPower(float power);
    // Throws the ball in the hand through the character's ball manager, on the flatter arc of
    // `speed` m/s through `point`. Returns it, flying.
    VALMOR::BallSystems::Ball& ThrowThrough(const platform::Vector3& point, float speed);
    // The launch velocity of that arc from where the ball is now; zero when out of reach.
    platform::Vector3 LaunchThrough(const platform::Vector3& point, float speed) const;
    // Throws at the solid of `piece` (see SolidPoint) at `speed` m/s, leading a moving piece to where
    // its last three frames say it will be when the ball gets there.
    VALMOR::BallSystems::Ball& ThrowAt(const platform::GameObject& piece, float speed);

    // The first object named `name` in the tree under `root`, depth first; fails the test if none.
    static platform::GameObject& Piece(const platform::GameObject& root, std::string_view name);
    // The centre of the first shape of the piece's collider: a point on the solid itself, also for a
    // ring of pieces around an empty middle.
    static platform::Vector3 SolidPoint(const platform::GameObject& piece);

private:
    platform::ScratchDirectory data_;
    harness::GameHarness harness_;
};

}  // namespace content
