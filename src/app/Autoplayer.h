#pragma once

#include <cstdint>

#include "app/RingMotionWatch.h"

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace VALMOR::Core::GameScene {
class GameSceneManager;
class LevelManager;
}  // namespace VALMOR::Core::GameScene
namespace VALMOR::PlayerSystems {
class Player;
class UserInput;
}  // namespace VALMOR::PlayerSystems
namespace VALMOR::LevelServices {
class TargetingSystem;
}
namespace VALMOR::UI {
class UI_MainGameCanvas;
}

namespace app {

// The built-in player. It plays through the same input as a person: with a ball in the hand it puts a
// finger down, drags it up over several frames by the amount that sets the power it wants, holds,
// and lets go; on a result panel it taps the button that shows. The power comes from the throw's own
// rule, the one that puts the throw's target point on the aim point; a lower skill adds a seeded
// error, and skill 0 always misses by far. A ring that sweeps is watched first: the throw is timed to
// launch half its flight before the ring turns, with the power for where the ring will be then.
// Call Tick before every frame.
class Autoplayer {
public:
    // `skill` from 0 to 1.
    Autoplayer(double skill, std::uint32_t seed);

    void Tick(platform::Engine& engine);

private:
    enum class Phase { Waiting, Dragging, Holding, Released, Tapping };

    bool FollowLevel(platform::Engine& engine);
    bool BallInHand() const;
    platform::GameObject* ShownResultButton() const;
    float PowerFor(float distance) const;
    void Watch(platform::Engine& engine);
    // While holding: the finger kept on the power for the predicted launch; true when it is time to let go.
    bool TimedRelease(platform::Engine& engine);
    void StartThrow(platform::Engine& engine);
    void Throwing(platform::Engine& engine);

    double skill_;
    platform::Random random_;
    platform::Ref<VALMOR::Core::GameScene::GameSceneManager> sceneManager_;
    platform::Ref<VALMOR::Core::GameScene::LevelManager> level_;
    platform::Ref<VALMOR::PlayerSystems::UserInput> input_;
    platform::Ref<VALMOR::LevelServices::TargetingSystem> targeting_;
    platform::Ref<VALMOR::UI::UI_MainGameCanvas> canvas_;
    platform::Ref<VALMOR::PlayerSystems::Player> player_;
    platform::Ref<platform::GameObject> thrownBall_;
    platform::Ref<platform::GameObject> watched_;
    RingMotionWatch watch_;
    // Measured from the last throw: game seconds from letting go to the ball leaving the hand.
    double launchDelay_ = 0.25;
    double releasedAt_ = 0.0;
    float miss_ = 0.0f;  // this throw's error of power

    Phase phase_ = Phase::Waiting;
    int frames_ = 0;  // in the current phase
    platform::Vector2 start_{0.0f};
    float drag_ = 0.0f;
};

}  // namespace app
