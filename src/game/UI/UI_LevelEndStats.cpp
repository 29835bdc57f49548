/*
 * Gathers shot counts and the start time during a level, then slides in a statistics panel after a
 * win. Awake hides the panel and subscribes; the step and gameplay events feed the counters and
 * the clock. A won pre-end schedules Show, which fills the labels through UpdateData and Describe
 * before it moves the panel to its saved place. A lost level shows nothing.
 */
#include "game/UI/UI_LevelEndStats.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR {

namespace {

constexpr float kShowDelay = 1.0f;  // real seconds after a win's pre-end

// Rating bands by lower bound; a score equal to a bound belongs to that band.
constexpr float kOkFrom = 0.33f;
constexpr float kGoodFrom = 0.66f;
constexpr float kProFrom = 0.9f;

// The share as a whole percentage, halves away from zero.
std::string Percent(float share) {
    // A share of 0.625 becomes 62.5 and is shown as 63%.
    return fmt::format("{0}%", static_cast<long long>(std::round(share * 100.0f)));
}

const char* Rating(float score) {
    if (score < kOkFrom) return "NOOB";
    if (score < kGoodFrom) return "OK";
    if (score < kProFrom) return "GOOD";
    return "PRO";
}

}  // namespace

void UI_LevelEndStats::Construct(Core::GameScene::LevelManager& manager,
                                 LevelServices::LevelStepsController& steps) {
    levelManager = manager;
    levelStepsController = steps;
}

void UI_LevelEndStats::Awake() {
    _rectTransform = GetComponent<platform::RectTransform>();
    if (!_rectTransform) {
        platform::Log::Error("UI_LevelEndStats: '" + gameObject().name() +
                             "' has no RectTransform; never shown");
        // Leaving before the subscriptions means that no event can reach Show, which dereferences
        // the missing transform.
        return;
    }
    _preEnded = levelManager->OnLevelPreEnded.Subscribe(this, [this](bool win) { AtLevelPreEnded(win); });
    _gameplayStart = levelManager->OnGameplayStart.Subscribe(this, [this] { AtLevelStarted(); });
    _endingStep = levelStepsController->OnEndingStep.Subscribe(
        this, [this](bool clearShot) { AtBallGotInRing(clearShot); });
    // The resting place must be read before the next line moves the panel; only x changes, so it
    // later slides in sideways.
    _startAnchoredPos = _rectTransform->anchoredPosition;
    _rectTransform->anchoredPosition.x = xHideOffset;
}

void UI_LevelEndStats::OnDestroy() {
    if (auto* manager = levelManager.get()) {
        manager->OnLevelPreEnded.Unsubscribe(_preEnded);
        manager->OnGameplayStart.Unsubscribe(_gameplayStart);
    }
    if (auto* steps = levelStepsController.get()) steps->OnEndingStep.Unsubscribe(_endingStep);
}

void UI_LevelEndStats::AtLevelStarted() {
    // A further gameplay start replaces the earlier time, so the measurement runs from the latest
    // one.
    _levelStartTime = engine().clock().Now();
}

void UI_LevelEndStats::AtBallGotInRing(bool clearShot) {
    if (clearShot)
        ++clearShots;
    else
        ++dirtyShots;
}

void UI_LevelEndStats::AtLevelPreEnded(bool win) {
    if (!win) return;
    // The figures are collected when the delay ends, not at the pre-end, so the measured time
    // includes this second.
    engine().tweens().DelayedCall(
        gameObject(), kShowDelay, [this] { Show(); }, true);
}

void UI_LevelEndStats::Show() {
    UpdateData();
    platform::tween::AnchorPos(engine().tweens(), *_rectTransform, _startAnchoredPos, showUpAnimationSpeed);
}

void UI_LevelEndStats::UpdateData() {
    // Stays 0 if gameplay never started, which gives a time of 0:0 and a full time score.
    double elapsed = 0.0;
    if (_levelStartTime)
        elapsed = std::chrono::duration<double>(engine().clock().Now() - *_levelStartTime).count();
    const LevelServices::LevelStepsController& steps = *levelStepsController;
    const Labels labels = Describe(elapsed, steps.Player().PlayerThrow().TotalThrows(), steps.StepsCount(),
                                   clearShots, dirtyShots);
    tmpTimeSpent->text = labels.timeSpent;
    tmpFieldGoal->text = labels.fieldGoal;
    tmpPerfectGoal->text = labels.perfectGoal;
    tmpTotal->text = labels.total;
}

UI_LevelEndStats::Labels UI_LevelEndStats::Describe(double elapsedSeconds, std::int32_t throws, int steps,
                                                    std::int32_t clearShots, std::int32_t dirtyShots) {
    // Whole seconds, then the minutes within the hour and the seconds within the minute.
    const auto wholeSeconds = static_cast<long long>(std::floor(elapsedSeconds));
    // For example, 754 seconds give 12 minutes and 34 seconds, shown as 12:34.
    const long long minutes = wholeSeconds / 60 % 60;
    const long long seconds = wholeSeconds % 60;

    const float throwsCount = static_cast<float>(throws);
    // Clear shots count in both shares, so they weigh more in the score than dirty ones. With 10
    // throws, 5 clear and 3 dirty, the field goal is 0.8 and the perfect goal 0.5. No throws gives
    // 0 for both and avoids dividing by zero.
    const float fieldGoal = throws > 0 ? static_cast<float>(clearShots + dirtyShots) / throwsCount : 0.0f;
    const float perfectGoal = throws > 0 ? static_cast<float>(clearShots) / throwsCount : 0.0f;

    const float limit = static_cast<float>(steps) * secondsPerGoodStep;
    // Full marks up to the limit, then falling in proportion: with a limit of 60 seconds, 80
    // seconds score 0.75. An elapsed time of 0 takes the first branch, so it is never the divisor.
    const float timeScore =
        elapsedSeconds <= limit ? 1.0f : static_cast<float>(static_cast<double>(limit) / elapsedSeconds);
    // A plain mean of three parts, each weighing the same: 0.5, 0.8 and 0.75 give about 0.68,
    // which rates GOOD.
    const float score = (perfectGoal + fieldGoal + timeScore) / 3.0f;

    return {fmt::format("{0}:{1}", minutes, seconds), Percent(fieldGoal), Percent(perfectGoal),
            Rating(score)};
}

}  // namespace VALMOR
