#pragma once

#include "game/LevelServices/LevelBuilder.h"
#include "platform/curve/Curve.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Ease.h"

namespace platform {
class GameObject;
}
namespace VALMOR {
class GameSceneLight;
}
namespace VALMOR::Core {
struct DiagnosticKeys;
}
namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::LevelServices {

class CamerasController;
class TargetingSystem;

// Plays a built level step by step. Every step but the first waits 20 m below its place; the player
// throws at one stand at a time, and when its ring counts a ball the step change runs on a fixed
// timeline in game time: the stand leaves play, the obstacles sink, the player jumps onto the
// stand's column, the column left behind sinks, the next step rises, the camera is sized for it and
// it is connected. After the last ring the finish is framed and OnLastStepEnded announces the win.
// A step ends once: a ring's report or key G while its change runs starts nothing. Key G runs a step
// change at once (a clear shot while H is held) where the run's diagnostic keys act, and only while a
// step waits for its ring in a level that has not pre-ended, so it never turns a loss into a win.
// One per level, in the level scope.
class LevelStepsController final : public platform::Component {
public:
    // Easing of every rise and sink.
    platform::Ease showHideEase = platform::Ease::InOutQuint;
    // Whole jump duration (seconds) by step distance (metres); meant to give at least 1.5 s.
    platform::Curve jumpDurationOverDistance;

    // The column the player stands on during the active step.
    platform::Ref<platform::GameObject> ActiveStepPlayerColumn;

    // The level's objects are known and hidden; raised once, and nobody subscribed later hears it.
    platform::Event<> OnInitDone;
    // The last step's ring counted a ball (after OnEndingStep).
    platform::Event<> OnBallGotInLastRing;
    // The finish is framed: the level is won.
    platform::Event<> OnLastStepEnded;
    // A step was connected; the active step is already the new one.
    platform::Event<> OnStartingStep;
    // The active ring counted a ball; true for a clear shot.
    platform::Event<bool> OnEndingStep;
    // The next step's column, stand and obstacles start rising into view.
    platform::Event<> OnNextStepRising;

    // Without the level manager the level never counts as pre-ended; without the diagnostic keys
    // setting (a rig without the project scope) the keys act, as in headless runs.
    void Construct(TargetingSystem& targetingSystem, CamerasController& camerasController,
                   GameSceneLight& gameSceneLight, Core::GameScene::LevelManager* levelManager,
                   const Core::DiagnosticKeys* diagnosticKeys);

    // Once, from the level booter: hides the later steps and connects the first. A level without
    // steps is finished at once.
    void Init(LevelBuilder::BuiltLevelData levelData);
    // As if the active ring had counted a clear shot (a diagnostic button); heeded when key G would be.
    void InvokeAtBallGotInRing();

    const LevelBuilder::LevelStepParts& ActiveParts() const;
    PlayerSystems::Player& Player() const;
    int StepsCount() const;

protected:
    void Update() override;

private:
    // Below its place by this much until it rises (metres); columns sink to this world height.
    static constexpr float _hidePosY = -20.0f;
    // Seconds of every rise and sink.
    static constexpr float _showAnimationDuration = 1.0f;

    enum class StepState {
        Uninitialised,
        // The active step waits for its ring.
        Active,
        // The step change's timeline runs.
        Changing,
        // Past the last step.
        Finished,
    };

    void HideStepObjectsFromStart(int stepID);
    void ConnectToStep(int stepID);
    void ConnectStand(StandSystems::Stand& stand);
    void AtBallGotInRing(bool clearShot);
    void SetupCameraForNextStep(int nextStepID);
    void ShowStepObjects(int stepID);
    void HideStepObstacles(int stepID);
    void HideColumn(platform::GameObject& column);
    // Whether key G or the diagnostic button may end the active step now.
    bool MaySkipStep() const;

    LevelBuilder::BuiltLevelData _levelData;
    int _activeStepID = 0;
    StepState _state = StepState::Uninitialised;
    platform::Ref<TargetingSystem> targetingSystem;
    platform::Ref<CamerasController> camerasController;
    platform::Ref<GameSceneLight> gameSceneLight;
    platform::Ref<Core::GameScene::LevelManager> levelManager;
    bool _diagnosticKeys = true;
};

}  // namespace VALMOR::LevelServices
