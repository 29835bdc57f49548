/*
 * Shows the ball budget and animates the panel around it. Each change goes through SetValue, which
 * writes the number and records when a shake or pulse began. Update then works out offset, scale
 * and colour from those times, so no animation state is stepped from frame to frame. A negative
 * time means that effect is not running.
 */
#include "game/UI/UI_BallsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/BallSystems/BallsLeftCounter.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {

namespace {
constexpr float kTurn = 6.2831853f;
}

void UI_BallsPanel::Construct(BallSystems::BallsLeftCounter& counter) {
    ballsLeftCounter = counter;
}

void UI_BallsPanel::Awake() {
    // Colour and place are saved before the first Update overwrites them; later frames are
    // computed from these originals, so offsets do not add up.
    if (text) _textColor = text->color;
    if (body) _bodyPlace = body->anchoredPosition;
    _amountChanged =
        ballsLeftCounter->OnBallsAmountChanged.Subscribe(this, [this] { AtBallsLeftCounterValueChanged(); });
    AtBallsLeftCounterValueChanged();
}

void UI_BallsPanel::OnDestroy() {
    if (auto* counter = ballsLeftCounter.get()) counter->OnBallsAmountChanged.Unsubscribe(_amountChanged);
}

void UI_BallsPanel::AtBallsLeftCounterValueChanged() {
    SetValue(ballsLeftCounter->BallsLeft());
}

void UI_BallsPanel::SetValue(std::int32_t ballsLeft) {
    // The shake compares shown numbers: with showOneBallLess, going from 1 ball to 0 shows 0 both
    // times and does not shake.
    const std::int32_t shown = showOneBallLess ? std::max(ballsLeft - 1, 0) : ballsLeft;
    const double now = engine().time().unscaledTime;
    // The first value is where the count starts, not a ball lost.
    if (_shown >= 0 && shown < _shown) _shakeAt = now;
    // The last ball: the budget allows one more miss, whatever number that shows.
    const BallSystems::BallsLeftCounter& counter = *ballsLeftCounter;
    // Uses the real budget, not the shown number, so the panel may pulse while it reads 0.
    const bool lastBall = ballsLeft == (counter.loseImmediatelyOnZero ? 1 : 0);
    if (!lastBall) {
        // Clearing the start lets the next last ball begin a new breath; while the pulse runs,
        // further changes keep its start time.
        _pulseFrom = -1.0;
    } else if (_pulseFrom < 0.0) {
        _pulseFrom = now;
    }
    _shown = shown;
    text->text = std::to_string(shown);
}

float UI_BallsPanel::ShakeOffset() const {
    if (_shakeAt < 0.0 || shakeSeconds <= 0.0f) return 0.0f;
    const auto since = static_cast<float>(engine().time().unscaledTime - _shakeAt);
    if (since >= shakeSeconds) return 0.0f;
    const float left = 1.0f - since / shakeSeconds;
    // The swing fades with the square of the time left: at the default settings, halfway through,
    // `left` is 0.5 and the reach is 14 * 0.25 = 3.5 pixels.
    return shakePixels * left * left * std::sin(kTurn * shakeFrequency * since);
}

float UI_BallsPanel::Pulse() const {
    if (_pulseFrom < 0.0 || pulseSeconds <= 0.0f) return 0.0f;
    const auto since = static_cast<float>(engine().time().unscaledTime - _pulseFrom);
    // Starts at 0, peaks at 1 after half of pulseSeconds and returns to 0, so the pulse sets in
    // without a jump.
    return 0.5f - 0.5f * std::cos(kTurn * since / pulseSeconds);
}

float UI_BallsPanel::PulseScaleNow() const {
    return 1.0f + (pulseScale - 1.0f) * Pulse();
}

platform::Color UI_BallsPanel::TextColorNow() const {
    if (_pulseFrom < 0.0) return _textColor;
    // Red all through the pulse, brightest at its peak.
    const float p = Pulse();
    // At p = 0 the colour is 35% of the way to white, at p = 1 it is lastBallColor itself; the
    // text keeps its original alpha.
    return platform::Lerp(lastBallColor, platform::Color::White(), 0.35f * (1.0f - p))
        .WithAlpha(_textColor.a);
}

void UI_BallsPanel::Update() {
    if (text) text->color = TextColorNow();
    if (!body) return;
    body->anchoredPosition = _bodyPlace + platform::Vector2(ShakeOffset(), 0.0f);
    body->transform().SetLocalScale(platform::Vector3(PulseScaleNow()));
}

}  // namespace VALMOR::UI
