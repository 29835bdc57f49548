/*
 * Subscribes to three events of the step controller and passes each one straight to the progress
 * bar, keeping no progress of its own. The init event has to come before the first step start,
 * since it makes the bar build its dots.
 */
#include "game/UI/UI_LevelProgressBarController.h"

#include "game/LevelServices/LevelStepsController.h"
#include "game/UI/UI_LevelProgressBar.h"

namespace VALMOR::UI {

void UI_LevelProgressBarController::Construct(LevelServices::LevelStepsController& steps) {
    levelStepsController = steps;
}

void UI_LevelProgressBarController::Awake() {
    LevelServices::LevelStepsController& steps = *levelStepsController;
    // The count is read when the event fires, not at subscription.
    _initDone =
        steps.OnInitDone.Subscribe(this, [this] { progressBar->Init(levelStepsController->StepsCount()); });
    _startingStep = steps.OnStartingStep.Subscribe(this, [this] { progressBar->StartStep(); });
    _endingStep =
        steps.OnEndingStep.Subscribe(this, [this](bool clearShot) { progressBar->EndStep(clearShot); });
}

void UI_LevelProgressBarController::OnDestroy() {
    auto* steps = levelStepsController.get();
    if (!steps) return;
    steps->OnInitDone.Unsubscribe(_initDone);
    steps->OnStartingStep.Unsubscribe(_startingStep);
    steps->OnEndingStep.Unsubscribe(_endingStep);
}

}  // namespace VALMOR::UI
