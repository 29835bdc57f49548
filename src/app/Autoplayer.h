#pragma once

#include <cstdint>
#include <optional>

#include "app/StepForecast.h"
#include "app/ThrowPlanner.h"
#include "game/PlayerSystems/DragGesture.h"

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
class LevelStepsController;
class TargetingSystem;
}  // namespace VALMOR::LevelServices
namespace VALMOR::UI {
class UI_MainGameCanvas;
}

namespace app {

// The built-in player. It plays through the same input as a person: with a ball in the hand it puts a
// finger down, drags it up over several frames by the amount that sets the power it wants, holds,
// and lets go; on a result panel it taps the button that shows. It foresees the active step by the
// game's own motion rules (StepForecast) and lets go at the first moment whose throw, at the power
// the throw's own rule needs to bring the ball down through the ring where it will be, passes every
// piece with room to spare (ThrowPlanner). A lower skill adds a seeded error of power, and skill 0
// always misses by far. Call Tick before every frame.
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
    // The skill's error added to a power, within the powers that throw.
    float WithMiss(float power) const;
    void Watch(platform::Engine& engine);
    // While holding: the finger kept on the planned power; true when it is time to let go.
    bool TimedRelease(platform::Engine& engine);
    ThrowSetting SettingNow(platform::Engine& engine) const;
    void HoldAt(platform::Engine& engine, float power);
    void StartThrow(platform::Engine& engine);
    void Throwing(platform::Engine& engine);
    // The ball has just left the hand: when and where, for the next throws.
    void LearnLaunch(const platform::Engine& engine, const platform::GameObject& ball);

    double skill_;
    platform::Random random_;
    platform::Ref<VALMOR::Core::GameScene::GameSceneManager> sceneManager_;
    platform::Ref<VALMOR::Core::GameScene::LevelManager> level_;
    platform::Ref<VALMOR::PlayerSystems::UserInput> input_;
    platform::Ref<VALMOR::LevelServices::TargetingSystem> targeting_;
    platform::Ref<VALMOR::LevelServices::LevelStepsController> steps_;
    platform::Ref<VALMOR::UI::UI_MainGameCanvas> canvas_;
    platform::Ref<VALMOR::PlayerSystems::Player> player_;
    platform::Ref<platform::GameObject> thrownBall_;
    StepForecast forecast_;
    // Learned from the last throw: game seconds from letting go to the ball leaving the hand, and
    // where it leaves it from the character's position (until then, the ball's place in the hand).
    double launchDelay_ = 0.25;
    std::optional<platform::Vector3> launchOffset_;
    double releasedAt_ = 0.0;
    std::optional<ThrowPlan> plan_;
    float planned_ = 0.0f;  // the plan's clearance when it was made
    float miss_ = 0.0f;     // this throw's error of power

    Phase phase_ = Phase::Waiting;
    int frames_ = 0;  // in the current phase
    VALMOR::PlayerSystems::DragGesture drag_;
};

}  // namespace app
