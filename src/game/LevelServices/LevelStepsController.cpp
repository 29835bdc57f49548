/*
 * Drives the level as a small state machine over the parts that the builder returned. Init hides
 * the later steps and connects the first; a ring report then moves the state from Active to
 * Changing and schedules the step change as callbacks on one tween sequence. The last callback
 * connects the next step, which returns the state to Active, or to Finished when no step is left.
 * The active step index changes only on connection, so during a change it still names the step
 * that just ended.
 */
#include "game/LevelServices/LevelStepsController.h"

#include <algorithm>
#include <utility>

#include "game/BallSystems/Ball.h"
#include "game/Core/DiagnosticKeys.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/GameSceneLight.h"
#include "game/LevelServices/CamerasController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/Obstacles/Obstacle.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tweens/TransformTweens.h"

namespace VALMOR::LevelServices {

namespace {

// The step change's timeline, seconds from the ring's report.
constexpr float kStandOutAt = 0.25f;
// Sinking takes one second, so the obstacles are down at 1.5 s, before the next step starts to
// rise.
constexpr float kObstaclesSinkAt = 0.5f;
// The jump starts while the obstacles are still sinking.
constexpr float kJumpAt = 0.75f;
// One moment serves both moves: the column left behind starts down as the next step starts up.
constexpr float kColumnsMoveAt = 1.75f;
// The next step is connected this long after a whole jump's duration, and never before the columns
// have started moving.
constexpr float kConnectAfterJumpDuration = 0.25f;

}  // namespace

// The diagnostic setting is read once here, so changing it later has no effect on this controller.
void LevelStepsController::Construct(TargetingSystem& targeting, CamerasController& cameras,
                                     GameSceneLight& light, Core::GameScene::LevelManager* level,
                                     const Core::DiagnosticKeys* keys) {
    targetingSystem = targeting;
    camerasController = cameras;
    gameSceneLight = light;
    if (level) levelManager = *level;
    _diagnosticKeys = !keys || keys->enabled;
}

// Takes over the level data first, since everything below reads it. OnInitDone is raised between
// hiding and connecting, so its handlers run before the first OnStartingStep.
void LevelStepsController::Init(LevelBuilder::BuiltLevelData levelData) {
    _levelData = std::move(levelData);
    camerasController->SetPlayer(Player().transform());
    for (int stepID = 0; stepID < StepsCount(); ++stepID) HideStepObjectsFromStart(stepID);
    OnInitDone.Raise();
    OnInitDone.Clear();
    ConnectToStep(0);
}

void LevelStepsController::InvokeAtBallGotInRing() {
    if (MaySkipStep()) AtBallGotInRing(true);
}

// Throws std::out_of_range for a level without steps. After the finish it still answers with the
// last step, because the index is not moved past it.
const LevelBuilder::LevelStepParts& LevelStepsController::ActiveParts() const {
    return _levelData.LevelStepPartsList.at(static_cast<std::size_t>(_activeStepID));
}

PlayerSystems::Player& LevelStepsController::Player() const {
    return *_levelData.Player;
}

int LevelStepsController::StepsCount() const {
    return static_cast<int>(_levelData.LevelStepPartsList.size());
}

void LevelStepsController::Update() {
    if (!_diagnosticKeys) return;
    const platform::Keyboard& keyboard = engine().keyboard();
    if (keyboard.GetKeyDown(platform::Key::G) && MaySkipStep())
        AtBallGotInRing(keyboard.GetKey(platform::Key::H));
}

// Requiring the Active state also refuses a skip before Init, when there are no parts to read yet.
bool LevelStepsController::MaySkipStep() const {
    if (_state != StepState::Active) return false;
    const Core::GameScene::LevelManager* level = levelManager.get();
    return !(level && level->HasPreEnded());
}

// Moves objects by an offset from their built place, so it must run once per step; ShowStepObjects
// later adds the same 20 m back.
void LevelStepsController::HideStepObjectsFromStart(int stepID) {
    if (stepID == 0) return;
    const LevelBuilder::LevelStepParts& parts =
        _levelData.LevelStepPartsList[static_cast<std::size_t>(stepID)];
    const platform::Vector3 down{0.0f, _hidePosY, 0.0f};
    auto lower = [&down](platform::Transform& t) { t.SetLocalPosition(t.localPosition() + down); };
    lower(parts.Column->transform());
    lower(parts.Stand->transform());
    for (const auto& obstacle : parts.Obstacles) lower(obstacle->transform());
}

// Called with an index equal to the step count to finish the level, which also covers a level that
// has no steps.
void LevelStepsController::ConnectToStep(int stepID) {
    if (stepID >= StepsCount()) {
        _state = StepState::Finished;
        platform::Log::Info("Finished!");
        Player().AtFinished();
        OnLastStepEnded.Raise();
        return;
    }
    // Index and state are updated before the event, so a handler that asks for ActiveParts gets
    // the new step.
    _activeStepID = stepID;
    _state = StepState::Active;
    OnStartingStep.Raise();

    const LevelBuilder::LevelStepParts& parts = ActiveParts();
    ConnectStand(*parts.Stand);
    // The player stands on the column of the step before: for step 2 that is the column of step 1.
    // The first step has none before it and uses the start column.
    if (stepID > 0) {
        ActiveStepPlayerColumn = _levelData.LevelStepPartsList[static_cast<std::size_t>(stepID - 1)].Column;
    } else {
        ActiveStepPlayerColumn = _levelData.PlayerStartColumn;
        // Later steps get their camera size in SetupCameraForNextStep and their cloth at the end
        // of their rise. The first step passes through neither, so both are done here.
        camerasController->ChangeCamSizeForStepLength(parts.StepDistance, true);
        parts.Stand->Ring().EnableCloth();
        // The first step is in view from the start: its obstacles show up without a rise.
        for (const auto& obstacle : parts.Obstacles) obstacle->AtShowUp();
    }
    // Comes last, so the ring, the target and the player's column are already set when the throw
    // starts.
    Player().StartNewThrow(stepID == 0);
}

void LevelStepsController::ConnectStand(StandSystems::Stand& stand) {
    // Never unsubscribed: a ring reports only its first pass, and every later ball is still handed
    // to the nets of the stands connected before (the active one last).
    StandSystems::Ring& ring = stand.Ring();
    ring.OnBallGotInRing.Subscribe(this, [this](bool clearShot) { AtBallGotInRing(clearShot); });
    ring.OnBallGotInRing.Subscribe(this, [this](bool) { camerasController->StopTrackingTarget(false); });
    // The handler stays subscribed for later balls, so it holds a Ref and tests it instead of
    // keeping the ring's address.
    platform::Ref<StandSystems::Ring> ringRef = ring;
    Player().BallManager().OnBallRespawned.Subscribe(this, [ringRef](BallSystems::Ball& ball) {
        StandSystems::Ring* net = ringRef.get();
        platform::SphereCollider* collider = ball.MainSphereCollider();
        if (net && collider) net->SetBallColliderForCloth(*collider);
    });
    platform::Transform& aim = stand.GetTargetTransform();
    targetingSystem->SetTarget(aim);
    camerasController->SetZoomTarget(aim);
}

void LevelStepsController::AtBallGotInRing(bool clearShot) {
    // A ring scoring after key G already ended its step (or G after its score) would connect the next
    // step twice.
    if (_state != StepState::Active) return;
    // Set before any event is raised, so a handler that reports a ball or asks for a skip is
    // turned away.
    _state = StepState::Changing;
    const int stepID = _activeStepID;
    const int nextStepID = stepID + 1;
    OnEndingStep.Raise(clearShot);
    if (nextStepID >= StepsCount()) OnBallGotInLastRing.Raise();

    const LevelBuilder::LevelStepParts& parts = ActiveParts();
    // With a 2 s jump the next step connects at 2.25 s, although the jump began at 0.75 s and runs
    // to 2.75 s. With a 1 s jump the sum is 1.25 s, so the 1.75 s minimum applies.
    const float jumpDuration = jumpDurationOverDistance.Evaluate(parts.StepDistance);
    // A jump too short for the fixed part of the timeline leaves nothing to wait, never a negative wait.
    const float connectAt = std::max(kColumnsMoveAt, jumpDuration + kConnectAfterJumpDuration);
    // The callbacks run long after this function returns, so they capture Refs and indices by
    // value and test each Ref before use.
    platform::Ref<StandSystems::Stand> stand = parts.Stand;
    platform::Ref<platform::GameObject> landingColumn = parts.Column;
    platform::Ref<platform::GameObject> leftColumn = ActiveStepPlayerColumn;

    platform::Sequence& timeline = engine().tweens().CreateSequence(gameObject());
    timeline.InsertCallback(kStandOutAt, [stand] {
        if (StandSystems::Stand* s = stand.get()) s->GetOut();
    });
    timeline.InsertCallback(kObstaclesSinkAt, [this, stepID] { HideStepObstacles(stepID); });
    timeline.InsertCallback(kJumpAt, [this, landingColumn, jumpDuration] {
        if (platform::GameObject* column = landingColumn.get())
            Player().PlayerMovement().JumpToColumn(*column, jumpDuration);
    });
    // After the last step the old column still sinks, but there is nothing to raise.
    timeline.InsertCallback(kColumnsMoveAt, [this, leftColumn, nextStepID] {
        if (platform::GameObject* column = leftColumn.get()) HideColumn(*column);
        if (nextStepID < StepsCount()) {
            ShowStepObjects(nextStepID);
            OnNextStepRising.Raise();
        }
    });
    // The camera, or the finish framing, is set up before connecting, so OnLastStepEnded is raised
    // with the finish already framed.
    timeline.InsertCallback(connectAt, [this, nextStepID] {
        SetupCameraForNextStep(nextStepID);
        ConnectToStep(nextStepID);
    });
}

// An index past the last step selects the finish setup of the light, the player and the camera.
void LevelStepsController::SetupCameraForNextStep(int nextStepID) {
    if (nextStepID < StepsCount()) {
        const float distance =
            _levelData.LevelStepPartsList[static_cast<std::size_t>(nextStepID)].StepDistance;
        camerasController->ChangeCamSizeForStepLength(distance, false);
        return;
    }
    gameSceneLight->ToFinishRotation();
    Player().PlayerMovement().ToFinishSetup();
    camerasController->ToFinishSetup();
}

// Each target is the current local position plus 20 m, which undoes HideStepObjectsFromStart
// exactly. A second call for the same step would lift it above its place.
void LevelStepsController::ShowStepObjects(int stepID) {
    platform::Tweens& tweens = engine().tweens();
    const LevelBuilder::LevelStepParts& parts =
        _levelData.LevelStepPartsList[static_cast<std::size_t>(stepID)];
    const platform::Vector3 up{0.0f, -_hidePosY, 0.0f};
    // Captures by reference, which holds because it is used only inside this function. The
    // completion handlers outlive the call and therefore capture a Ref by value.
    auto raise = [&](platform::Transform& t) -> platform::Tween& {
        return platform::tween::LocalMove(tweens, t, t.localPosition() + up, _showAnimationDuration)
            .SetEase(showHideEase);
    };
    platform::Ref<StandSystems::Stand> stand = parts.Stand;
    // The net's cloth is enabled only when the stand has reached its place.
    raise(parts.Stand->transform()).OnComplete([stand] {
        if (StandSystems::Stand* s = stand.get()) s->Ring().EnableCloth();
    });
    raise(parts.Column->transform());
    for (const auto& obstacle : parts.Obstacles) {
        platform::Ref<Obstacles::Obstacle> shown = obstacle;
        raise(obstacle->transform()).OnComplete([shown] {
            if (Obstacles::Obstacle* o = shown.get()) o->AtShowUp();
        });
    }
}

// Only the obstacles sink here; the stand leaves through its own GetOut. AtHidden is reported at
// the end of the movement, not at its start.
void LevelStepsController::HideStepObstacles(int stepID) {
    platform::Tweens& tweens = engine().tweens();
    const LevelBuilder::LevelStepParts& parts =
        _levelData.LevelStepPartsList[static_cast<std::size_t>(stepID)];
    const platform::Vector3 down{0.0f, _hidePosY, 0.0f};
    for (const auto& obstacle : parts.Obstacles) {
        platform::Transform& t = obstacle->transform();
        platform::Ref<Obstacles::Obstacle> hidden = obstacle;
        platform::tween::LocalMove(tweens, t, t.localPosition() + down, _showAnimationDuration)
            .SetEase(showHideEase)
            .OnComplete([hidden] {
                if (Obstacles::Obstacle* o = hidden.get()) o->AtHidden();
            });
    }
}

// Moves to a fixed height instead of adding an offset, so the column's starting height does not
// matter.
void LevelStepsController::HideColumn(platform::GameObject& column) {
    platform::tween::MoveY(engine().tweens(), column.transform(), _hidePosY, _showAnimationDuration)
        .SetEase(showHideEase);
}

}  // namespace VALMOR::LevelServices
