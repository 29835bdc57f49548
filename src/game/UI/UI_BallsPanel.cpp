#include "game/UI/UI_BallsPanel.h"

#include <algorithm>
#include <string>

#include "game/BallSystems/BallsLeftCounter.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {

void UI_BallsPanel::Construct(BallSystems::BallsLeftCounter& counter) {
    ballsLeftCounter = counter;
}

void UI_BallsPanel::Awake() {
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
    const std::int32_t shown = showOneBallLess ? std::max(ballsLeft - 1, 0) : ballsLeft;
    text->text = std::to_string(shown);
}

}  // namespace VALMOR::UI
