#pragma once

#include <cstdint>

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform
namespace VALMOR::BallSystems {
class BallsLeftCounter;
}

namespace VALMOR::UI {

// The ball budget as a number, right from creation and after every change. One per level, bound in
// the level scope. A ball lost shakes the panel; on the last ball (the budget allows one more miss) it
// pulses red. Both move only the look, on real time.
class UI_BallsPanel final : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    // What shakes and pulses: the panel's drawn body (optional).
    platform::Ref<platform::RectTransform> body;
    // The ball in the hand is not counted: the budget minus one, never below 0.
    bool showOneBallLess = false;
    // The shake: pixels to each side at first, seconds it lasts, swings a second.
    float shakePixels = 14.0f;
    float shakeSeconds = 0.45f;
    float shakeFrequency = 11.0f;
    // The last ball's pulse: its colour, the scale it breathes up to, and seconds a breath.
    platform::Color lastBallColor{1.0f, 0.3f, 0.25f, 1.0f};
    float pulseScale = 1.12f;
    float pulseSeconds = 0.7f;

    void Construct(BallSystems::BallsLeftCounter& ballsLeftCounter);

    // The number shown now.
    std::int32_t Shown() const { return _shown; }
    // Where the body is pushed sideways now, pixels; its scale and the text's colour now.
    float ShakeOffset() const;
    float PulseScaleNow() const;
    platform::Color TextColorNow() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void AtBallsLeftCounterValueChanged();
    void SetValue(std::int32_t ballsLeft);
    // 0 to 1 over one breath of the pulse; 0 while not pulsing.
    float Pulse() const;

    platform::Ref<BallSystems::BallsLeftCounter> ballsLeftCounter;
    platform::Subscription _amountChanged;
    std::int32_t _shown = -1;
    double _shakeAt = -1.0;
    double _pulseFrom = -1.0;
    platform::Color _textColor = platform::Color::White();
    platform::Vector2 _bodyPlace{0.0f};
};

}  // namespace VALMOR::UI
