#include "game/Money/UI_StepMoneyRewardPanel.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace VALMOR::Money {

namespace {

constexpr float kPopScale = 1.3f;
constexpr float kBankDelay = 1.0f;         // game seconds from banking to the fly-up
constexpr float kFlightDistance = 100.0f;  // local units
constexpr float kFlightDuration = 0.75f;
constexpr float kFadeInDuration = 0.5f;
constexpr float kFadeOutDuration = 0.75f;
constexpr float kShakeDuration = 0.1f;
constexpr float kShakeStrength = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kDropDelay = 0.2f;  // real seconds after the shake starts

}  // namespace

void UI_StepMoneyRewardPanel::Awake() {
    textTMP->text.clear();
    canvasGroup->alpha = 0.0f;
}

void UI_StepMoneyRewardPanel::TogglePanelFade(bool show, float delay, float duration) {
    _shown = show;
    _fade.Kill();
    _fade = engine().tweens().DelayedCall(
        gameObject(), delay, [this, show, duration] { StartFade(show, duration); }, true);
}

void UI_StepMoneyRewardPanel::StartFade(bool show, float duration) {
    _fade = platform::tween::Fade(engine().tweens(), *canvasGroup, show ? 1.0f : 0.0f, duration)
                .From(show ? 0.0f : 1.0f);
}

void UI_StepMoneyRewardPanel::AtValueChanged(int newValue) {
    if (newValue == 0) {
        textTMP->text.clear();
        return;
    }
    if (!_shown) TogglePanelFade(true, 0.0f, kFadeInDuration);

    const float total = valueChangeAnimationDuration;
    const float grow = total * scaleTimingPercentage;
    // The old pop's kill handler settles the label on the sum it was showing.
    valueChangeSeq.Kill();

    platform::Tweens& tweens = engine().tweens();
    platform::Transform& label = textTMP->transform();
    platform::Sequence& seq = tweens.CreateSequence(gameObject());
    seq.Append(platform::tween::Scale(tweens, label, kPopScale, grow).SetEase(EaseBigger))
        .Join(platform::tween::ColorTo(tweens, *textTMP, positiveHighlightedColor, grow).SetEase(EaseBigger))
        .Append(platform::tween::Scale(tweens, label, 1.0f, total - grow).SetEase(EaseSmaller))
        .Join(platform::tween::ColorTo(tweens, *textTMP, positiveColor, total - grow).SetEase(EaseSmaller))
        .InsertCallback(textChangeTimingPercentage * total, [this, newValue] {
            if (textTMP) textTMP->text = fmt::format("+{0}$", newValue);
        });
    seq.OnKill([this, newValue] {
        if (!textTMP) return;  // the label went first
        textTMP->transform().SetLocalScale(platform::Vector3(1.0f));
        textTMP->color = positiveColor;
        textTMP->text = fmt::format("+{0}$", newValue);
    });
    valueChangeSeq = seq;
}

void UI_StepMoneyRewardPanel::AtGotMoney(int amount, std::function<void()> OnAddedByAnimationCallback) {
    platform::Sequence& seq = engine().tweens().CreateSequence(gameObject());
    // A throw that earned nothing never showed the panel: flying the label up would show an older
    // throw's sum, and the fade-out would flash a hidden panel. Its banking keeps the same timing.
    seq.AppendInterval(kBankDelay)
        .AppendCallback([this, amount, callback = std::move(OnAddedByAnimationCallback)] {
            if (amount == 0) {
                if (callback) callback();
                return;
            }
            MoveLabelAndReturn(kFlightDistance);
            if (callback) callback();
            TogglePanelFade(false, 0.0f, kFadeOutDuration);
        });
}

void UI_StepMoneyRewardPanel::AtLostMoney(int amount) {
    if (amount == 0) return;
    // A pop still running would write "+N$" over the loss and tween the colour and scale back to the
    // gain's; its kill handler settles the label first, and the loss is written over that.
    valueChangeSeq.Kill();
    platform::Tweens& tweens = engine().tweens();
    textTMP->text = fmt::format("-{0}$", amount);
    platform::tween::ColorTo(tweens, *textTMP, negativeColor, kShakeDuration);
    platform::tween::PunchScale(tweens, textTMP->transform(), platform::Vector3(kShakeStrength),
                                kShakeDuration, kShakeVibrato, 1.0f);
    tweens.DelayedCall(
        gameObject(), kDropDelay,
        [this] {
            MoveLabelAndReturn(-kFlightDistance);
            TogglePanelFade(false, 0.0f, kFadeOutDuration);
        },
        true);
}

void UI_StepMoneyRewardPanel::MoveLabelAndReturn(float offset) {
    platform::Transform& label = textTMP->transform();
    const platform::Vector3 rest = label.localPosition();
    platform::tween::LocalMoveY(engine().tweens(), label, rest.y + offset, kFlightDuration)
        .OnComplete([&label, rest] { label.SetLocalPosition(rest); });
}

}  // namespace VALMOR::Money
