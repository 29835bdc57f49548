#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::LevelServices {
class LevelStepsController;
}

namespace VALMOR::UI {

class UI_LevelProgressBar;

// Feeds the step controller's step flow to the progress bar: its step count once the level is known,
// then each step's start and end.
class UI_LevelProgressBarController final : public platform::Component {
public:
    platform::Ref<UI_LevelProgressBar> progressBar;

    void Construct(LevelServices::LevelStepsController& levelStepsController);

protected:
    // Before the level booter hands the built level over, so the step count is heard.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Subscription _initDone;
    platform::Subscription _startingStep;
    platform::Subscription _endingStep;
};

}  // namespace VALMOR::UI
