#include "game/UI/UI_ResultPanel.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::UI {

namespace {

constexpr float kContinueDelay = 2.0f;  // real seconds
constexpr float kRestartDelay = 1.0f;   // real seconds
constexpr const char* kShowVictory = "ShowVictory";
constexpr const char* kShowLose = "ShowLose";
constexpr const char* kShowButton = "ShowButton";

}  // namespace

void UI_ResultPanel::ShowWinPanel() {
    ButtonsOff();
    animatorStrip->Play(kShowVictory);
    engine().tweens().DelayedCall(
        gameObject(), kContinueDelay, [this] { ShowContinueButton(); }, true);
}

void UI_ResultPanel::ShowLosePanel() {
    ButtonsOff();
    animatorStrip->Play(kShowLose);
    engine().tweens().DelayedCall(
        gameObject(), kRestartDelay, [this] { ShowRestartButton(); }, true);
}

void UI_ResultPanel::ButtonsOff() {
    animatorButtonContinue->gameObject().SetActive(false);
    animatorButtonRestart->gameObject().SetActive(false);
}

void UI_ResultPanel::ShowRestartButton() {
    animatorButtonRestart->gameObject().SetActive(true);
    animatorButtonRestart->Play(kShowButton);
}

void UI_ResultPanel::ShowContinueButton() {
    animatorButtonContinue->gameObject().SetActive(true);
    animatorButtonContinue->Play(kShowButton);
}

}  // namespace VALMOR::UI
