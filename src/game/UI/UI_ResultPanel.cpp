#include "game/UI/UI_ResultPanel.h"

#include <cmath>

#include "game/Sound/SoundsPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::UI {

namespace {

constexpr float kContinueDelay = 2.0f;  // real seconds
constexpr float kRestartDelay = 1.0f;   // real seconds
constexpr const char* kShowVictory = "ShowVictory";
constexpr const char* kShowLose = "ShowLose";
constexpr const char* kShowButton = "ShowButton";
// The confetti leaves from a little above the middle of the view, this far in front of the camera,
// and flies up to about the top edge before it tumbles down; sizes are shares of the view's height.
constexpr float kConfettiDepth = 8.0f;
constexpr float kConfettiLaunchHeight = 0.15f;
constexpr float kConfettiScrap = 0.012f;

const platform::Camera* MainCamera(platform::Engine& engine) {
    const platform::Camera* first = nullptr;
    for (const platform::Camera* camera : engine.drawables().All<platform::Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->isMainCamera) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace

void UI_ResultPanel::Construct(Sound::SoundsPlayer* player) {
    soundsPlayer = player;
}

void UI_ResultPanel::ShowWinPanel() {
    ButtonsOff();
    animatorStrip->Play(kShowVictory);
    ThrowConfetti();
    engine().tweens().DelayedCall(
        gameObject(), kContinueDelay, [this] { ShowContinueButton(); }, true);
}

void UI_ResultPanel::ShowLosePanel() {
    ButtonsOff();
    animatorStrip->Play(kShowLose);
    if (Sound::SoundsPlayer* sounds = soundsPlayer.get()) sounds->PlayLose();
    engine().tweens().DelayedCall(
        gameObject(), kRestartDelay, [this] { ShowRestartButton(); }, true);
}

void UI_ResultPanel::ThrowConfetti() {
    platform::ParticleSystem* confetti = winConfetti.get();
    const platform::Camera* camera = MainCamera(engine());
    if (!confetti || !camera) return;
    const platform::Transform& view = camera->transform();
    // An orthographic camera's half-height; a perspective one's at the confetti's depth.
    const float half = camera->orthographic
                           ? camera->orthographicSize
                           : kConfettiDepth * std::tan(0.5f * camera->fieldOfView * 0.0174532925f);
    confetti->transform().SetPosition(view.position() + view.forward() * kConfettiDepth +
                                      view.up() * (kConfettiLaunchHeight * half));
    // Up to the top edge under gravity g in about 0.6 s: v = 2 h / t, g = v / t.
    const float rise = (1.0f - kConfettiLaunchHeight) * half;
    const float speed = 2.0f * rise / 0.6f;
    confetti->speed = speed;
    confetti->gravity = -view.up() * (speed / 0.6f) * 0.35f;
    confetti->direction = view.up();
    confetti->size = confetti->endSize = kConfettiScrap * 2.0f * half;
    confetti->gameObject().SetActive(true);
    confetti->Play();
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
