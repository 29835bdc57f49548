#pragma once

#include <functional>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace VALMOR::Money {

// The coin sum of the current throw: "+N$" with a pop on every increase, flying up and fading out
// when the sum is banked, "-N$" with a shake, dropping and fading out when the ball is lost.
// Hidden (alpha 0, empty label) at creation; the label keeps its last text while hidden.
class UI_StepMoneyRewardPanel final : public platform::Component {
public:
    platform::Ref<platform::Text> textTMP;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    // Seconds of one value-change pop (authored 0.1..1).
    float valueChangeAnimationDuration = 0.4f;
    // Fraction of the pop at which the label switches to the new sum (0..1).
    float textChangeTimingPercentage = 0.5f;
    // Fraction of the pop spent growing; the rest is spent shrinking back (0..1).
    float scaleTimingPercentage = 0.5f;
    platform::Ease EaseBigger = platform::Ease::OutCubic;
    platform::Ease EaseSmaller = platform::Ease::InCubic;
    // Authored with the panel; transparent black until then.
    platform::Color positiveColor = platform::Color::Clear();
    platform::Color positiveHighlightedColor = platform::Color::Clear();
    platform::Color negativeColor = platform::Color::Clear();

    void AtValueChanged(int newValue);
    // `amount` is not shown: the label keeps the sum it already shows. `OnAddedByAnimationCallback`
    // runs once, 1 second of game time after this call, as the label starts flying up. For 0 the panel
    // stays as it is and only the callback runs, at the same time.
    void AtGotMoney(int amount, std::function<void()> OnAddedByAnimationCallback);
    // 0 changes nothing. Stops a running pop, so the label reads "-N$" from here on.
    void AtLostMoney(int amount);

protected:
    void Awake() override;

private:
    // The alpha goes from a fixed 0 (show) or 1 (hide), whatever it is now; the delay is real time
    // (even 0 waits for the next tween update), the fade game time. A newer request replaces a fade
    // that has not finished.
    void TogglePanelFade(bool show, float delay, float duration);
    void StartFade(bool show, float duration);
    // Moves the label `offset` along local Y over 0.75 s, then puts it back where it was.
    void MoveLabelAndReturn(float offset);

    bool _shown = false;
    platform::TweenHandle valueChangeSeq;
    platform::TweenHandle _fade;
};

}  // namespace VALMOR::Money
