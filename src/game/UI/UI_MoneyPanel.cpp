/*
 * Shows the save store's coin balance as text: written plainly at start, then rewritten with a
 * scale punch whenever the store raises its change event. The store is remembered so that the
 * subscription can be dropped on destruction.
 */
#include "game/UI/UI_MoneyPanel.h"

#include <string>

#include "game/Core/Save/SimpleSaver.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {

namespace {

constexpr float kPunchStrength = 0.1f;  // times unit scale
constexpr float kPunchDuration = 0.5f;
constexpr int kPunchVibrato = 2;

}  // namespace

void UI_MoneyPanel::Start() {
    Core::Save::SimpleSaver& saver = *Core::Save::SimpleSaver::Instance();
    textTMP->text = std::to_string(saver.Coins());
    _saver = saver;
    _coinsSubscription =
        saver.OnCoinsValueChanged.Subscribe(this, [this](int val) { AtCoinsValueChanged(val); });
}

void UI_MoneyPanel::OnDestroy() {
    if (_saver) _saver->OnCoinsValueChanged.Unsubscribe(_coinsSubscription);
}

void UI_MoneyPanel::AtCoinsValueChanged(int val) {
    textTMP->text = std::to_string(val);
    // The old punch must end before the scale is reset, or it could go on writing to the label.
    // Without the reset, a punch cut off at scale 1.05 would leave the next one starting from
    // 1.05, and quick changes could add up.
    scaleSeq.Kill();
    platform::Transform& label = textTMP->transform();
    label.SetLocalScale(platform::Vector3(1.0f));
    platform::Tweens& tweens = engine().tweens();
    platform::Sequence& seq = tweens.CreateSequence(gameObject());
    seq.Append(platform::tween::PunchScale(tweens, label, platform::Vector3(kPunchStrength), kPunchDuration,
                                           kPunchVibrato, 1.0f));
    scaleSeq = seq;
}

}  // namespace VALMOR::UI
