#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class Text;
}  // namespace platform

namespace VALMOR::Core::Save {
class SimpleSaver;
}

namespace VALMOR::UI {

// The saved coin balance; the label punches on every change the save store announces, an unchanged
// balance included. Needs the save store's Instance by the time it starts.
class UI_MoneyPanel final : public platform::Component {
public:
    platform::Ref<platform::Text> textTMP;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AtCoinsValueChanged(int val);

    // The running punch; a new one replaces it.
    platform::TweenHandle scaleSeq;
    platform::Ref<Core::Save::SimpleSaver> _saver;
    platform::Subscription _coinsSubscription;
};

}  // namespace VALMOR::UI
