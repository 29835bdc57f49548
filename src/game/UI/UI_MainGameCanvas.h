#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Money {
class UI_StepMoneyRewardPanel;
}

namespace VALMOR::UI {

class UI_ResultPanel;

// The level's own canvas: shows the result panel on a win or a loss and announces its two buttons.
// Every level starts with the result panel's object inactive.
class UI_MainGameCanvas final : public platform::Component {
public:
    // Its object is active only while a result is shown.
    platform::Ref<UI_ResultPanel> resultPanel;
    // Only held here, for whoever pays the throw's coins.
    platform::Ref<Money::UI_StepMoneyRewardPanel> stepMoneyRewardPanel;

    platform::Event<> OnRestartPressed;
    platform::Event<> OnContinuePressed;

    const platform::Ref<Money::UI_StepMoneyRewardPanel>& StepMoneyRewardPanel() const {
        return stepMoneyRewardPanel;
    }

    // Switches the result panel's object; switched on, it shows the win (lose) panel.
    void ToggleWinPanel(bool enable);
    void ToggleLosePanel(bool enable);
    // Bound to the clicks of the restart and continue buttons.
    void InvokeRestartPressed();
    void InvokeContinuePressed();

protected:
    void Awake() override;
};

}  // namespace VALMOR::UI
