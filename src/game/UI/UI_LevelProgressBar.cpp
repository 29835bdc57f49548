/*
 * Builds a row of dots from a template and sets triggers on their animators as steps start and
 * end. Init has to run before the first StartStep, because it fills the list that the step index
 * points into. StartStep moves the index on and EndStep reuses it, so the two must alternate. The
 * group stays transparent from Init until gameplay start schedules the fade-in.
 */
#include "game/UI/UI_LevelProgressBar.h"

#include <string>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::UI {

namespace {

const int ToggleCurrent = platform::AnimatorController::StringToHash("ToggleCurrent");
const int ToggleNormalShot = platform::AnimatorController::StringToHash("ToggleNormalShot");
const int ToggleClearShot = platform::AnimatorController::StringToHash("ToggleClearShot");

constexpr float kShowDelay = 0.2f;  // real seconds after gameplay starts
constexpr float kFadeInDuration = 0.3f;

}  // namespace

void UI_LevelProgressBar::Construct(Core::GameScene::LevelManager& manager) {
    levelManager = manager;
}

void UI_LevelProgressBar::Awake() {
    _gameplayStart = levelManager->OnGameplayStart.Subscribe(this, [this] { AtUserInputTouchStarted(); });
}

void UI_LevelProgressBar::OnDestroy() {
    // The level manager can be gone before this object at teardown, hence the check.
    if (auto* manager = levelManager.get()) manager->OnGameplayStart.Unsubscribe(_gameplayStart);
}

void UI_LevelProgressBar::Init(int steps) {
    _steps = steps;
    // Only the references are dropped here; dots built earlier would stay as children.
    _dotsList.clear();
    _dotsList.reserve(static_cast<std::size_t>(steps));
    SpawnDots();
    canvasGroup->alpha = 0.0f;
}

void UI_LevelProgressBar::SpawnDots() {
    if (!stepDotPrefab) {
        platform::Log::Error("UI_LevelProgressBar: stepDotPrefab is not set; no dots");
        return;
    }
    platform::SceneGraph::ConstructionBatch batch(engine().objects());
    for (int i = 0; i < _steps; ++i) {
        platform::GameObject& dot = stepDotPrefab->Build(engine());
        dot.transform().SetParent(&transform(), false);
        auto* animator = dot.GetComponent<platform::Animator>();
        if (!animator)
            platform::Log::Error("UI_LevelProgressBar: the dot template '" + stepDotPrefab->name() +
                                 "' has no Animator on its root");
        // A dot without an animator still takes its slot as an empty reference, so that list
        // positions keep matching step numbers.
        _dotsList.emplace_back(animator);
    }
}

void UI_LevelProgressBar::StartStep() {
    // The index starts at -1, so the first call lands on dot 0. With 3 dots a fourth call gives 3,
    // which SetTrigger logs and ignores.
    ++_currentStep;
    SetTrigger(ToggleCurrent);
}

void UI_LevelProgressBar::EndStep(bool clearShot) {
    SetTrigger(clearShot ? ToggleClearShot : ToggleNormalShot);
}

void UI_LevelProgressBar::SetTrigger(int trigger) {
    // Catches an EndStep before any StartStep (index -1) and an empty list, as left by a missing
    // prefab.
    if (_currentStep < 0 || _currentStep >= static_cast<int>(_dotsList.size())) {
        platform::Log::Error("UI_LevelProgressBar: no dot for step " + std::to_string(_currentStep) + " of " +
                             std::to_string(_dotsList.size()));
        return;
    }
    if (auto* dot = _dotsList[static_cast<std::size_t>(_currentStep)].get()) dot->SetTrigger(trigger);
}

void UI_LevelProgressBar::AtUserInputTouchStarted() {
    engine().tweens().DelayedCall(
        gameObject(), kShowDelay,
        [this] { platform::tween::Fade(engine().tweens(), *canvasGroup, 1.0f, kFadeInDuration); }, true);
}

}  // namespace VALMOR::UI
