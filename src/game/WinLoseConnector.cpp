/*
 * Subscribes to four events from three level objects and forwards each to the level manager.
 * Construct must have filled the references before Awake, which follows them without a check. A
 * level finishes in two phases: a win or loss only pre-ends it and shows a panel, and the actual
 * end or restart waits for a button event from the canvas.
 */
#include "game/WinLoseConnector.h"

#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/IBallsLeftCounter.h"
#include "game/UI/UI_MainGameCanvas.h"

namespace VALMOR {

void WinLoseConnector::Construct(LevelServices::LevelStepsController& steps,
                                 PlayerSystems::IBallsLeftCounter& balls, UI::UI_MainGameCanvas& canvas,
                                 Core::GameScene::LevelManager& manager) {
    levelStepsController = steps;
    ballsLeftCounter = balls;
    mainGameCanvas = canvas;
    levelManager = manager;
}

void WinLoseConnector::Awake() {
    // The handlers capture this, so each subscription is kept for OnDestroy to take back from the
    // event it came from.
    _lastStepEnded = levelStepsController->OnLastStepEnded.Subscribe(this, [this] { AtPreEndWin(); });
    _allBallsLost = ballsLeftCounter->OnAllBallsLost.Subscribe(this, [this] { AtPreEndLose(); });
    _restartPressed = mainGameCanvas->OnRestartPressed.Subscribe(this, [this] { HandleLevelRestart(); });
    _continuePressed = mainGameCanvas->OnContinuePressed.Subscribe(this, [this] { HandleLevelContinue(); });
}

void WinLoseConnector::OnDestroy() {
    // Publishers of the same level instance may have gone in the same frame, taking their events along.
    if (auto* steps = levelStepsController.get()) steps->OnLastStepEnded.Unsubscribe(_lastStepEnded);
    // Each publisher is tested separately, as one may be gone while another still holds a handler
    // of this component.
    if (auto* balls = ballsLeftCounter.get()) balls->OnAllBallsLost.Unsubscribe(_allBallsLost);
    if (auto* canvas = mainGameCanvas.get()) {
        canvas->OnRestartPressed.Unsubscribe(_restartPressed);
        canvas->OnContinuePressed.Unsubscribe(_continuePressed);
    }
}

void WinLoseConnector::AtPreEndWin() {
    levelManager->PreEndLevel(true);
    mainGameCanvas->ToggleWinPanel(true);
}

void WinLoseConnector::AtPreEndLose() {
    levelManager->PreEndLevel(false);
    mainGameCanvas->ToggleLosePanel(true);
}

void WinLoseConnector::HandleLevelRestart() {
    levelManager->RestartLevel();
}

void WinLoseConnector::HandleLevelContinue() {
    levelManager->EndLevel();
}

}  // namespace VALMOR
