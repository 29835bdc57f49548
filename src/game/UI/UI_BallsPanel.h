#pragma once

#include <cstdint>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}
namespace VALMOR::BallSystems {
class BallsLeftCounter;
}

namespace VALMOR::UI {

// The ball budget as a number, right from creation and after every change. One per level, bound in
// the level scope.
class UI_BallsPanel final : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    // The ball in the hand is not counted: the budget minus one, never below 0.
    bool showOneBallLess = false;

    void Construct(BallSystems::BallsLeftCounter& ballsLeftCounter);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtBallsLeftCounterValueChanged();
    void SetValue(std::int32_t ballsLeft);

    platform::Ref<BallSystems::BallsLeftCounter> ballsLeftCounter;
    platform::Subscription _amountChanged;
};

}  // namespace VALMOR::UI
