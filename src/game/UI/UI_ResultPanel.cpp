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
// The confetti bursts from just over the top of the view, this far in front of the camera, and rains
// down over it; speeds and sizes are shares of the view's half-height (per second, per second squared).
constexpr float kConfettiDepth = 8.0f;
constexpr float kConfettiAbove = 1.05f;
constexpr float kConfettiSpeed = 0.55f;
constexpr float kConfettiFall = 0.3f;
constexpr float kConfettiScrap = 0.03f;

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
    if (!confetti || !PlaceConfetti()) return;
    confetti->gameObject().SetActive(true);
    confetti->Play();
}

bool UI_ResultPanel::PlaceConfetti() {
    platform::ParticleSystem* confetti = winConfetti.get();
    const platform::Camera* camera = MainCamera(engine());
    if (!confetti || !camera) return false;
    const platform::Transform& view = camera->transform();
    // An orthographic camera's half-height; a perspective one's at the confetti's depth.
    const float half = camera->orthographic
                           ? camera->orthographicSize
                           : kConfettiDepth * std::tan(0.5f * camera->fieldOfView * 0.0174532925f);
    confetti->transform().SetPosition(view.position() + view.forward() * kConfettiDepth +
                                      view.up() * (kConfettiAbove * half));
    confetti->speed = kConfettiSpeed * half;
    confetti->gravity = -view.up() * (kConfettiFall * half);
    confetti->direction = -view.up();
    confetti->size = confetti->endSize = kConfettiScrap * half;
    return true;
}

void UI_ResultPanel::LateUpdate() {
    // The confetti's sparks move with it: kept in front of the camera, they stay over the view while
    // the camera frames the finish.
    if (const platform::ParticleSystem* confetti = winConfetti.get(); confetti && confetti->isPlaying())
        PlaceConfetti();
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
