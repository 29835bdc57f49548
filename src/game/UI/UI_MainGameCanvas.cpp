/*
 * Shows or hides one shared result panel for both outcomes and turns button clicks into events for
 * subscribers.
 */
#include "game/UI/UI_MainGameCanvas.h"

#include "game/Money/UI_StepMoneyRewardPanel.h"
#include "game/UI/UI_ResultPanel.h"
#include "platform/scene/GameObject.h"

namespace VALMOR::UI {

void UI_MainGameCanvas::Awake() {
    ToggleWinPanel(false);
    ToggleLosePanel(false);
}

void UI_MainGameCanvas::ToggleWinPanel(bool enable) {
    // Both toggles switch this same object, so turning either one off hides whichever result is
    // showing.
    resultPanel->gameObject().SetActive(enable);
    if (enable) resultPanel->ShowWinPanel();
}

void UI_MainGameCanvas::ToggleLosePanel(bool enable) {
    resultPanel->gameObject().SetActive(enable);
    if (enable) resultPanel->ShowLosePanel();
}

void UI_MainGameCanvas::InvokeRestartPressed() {
    OnRestartPressed.Raise();
}

void UI_MainGameCanvas::InvokeContinuePressed() {
    OnContinuePressed.Raise();
}

}  // namespace VALMOR::UI
