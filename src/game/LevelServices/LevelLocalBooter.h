#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR {
class LevelEnvironment;
}
namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::LevelServices {

class LevelBuilder;
class LevelStepsController;

// Boots the level when its manager says so, inside the boot call: has it built, hands the built
// objects to the step controller, then applies the level's look if the scope has an environment.
class LevelLocalBooter final : public platform::Component {
public:
    // Both must be set; they are not checked.
    platform::Ref<LevelBuilder> levelBuilder;
    platform::Ref<LevelStepsController> levelStepsController;

    // Without an environment the level keeps the look it has.
    void Construct(Core::GameScene::LevelManager& levelManager, LevelEnvironment* levelEnvironment);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtLevelBooted();
    void InitEnvironment();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Ref<LevelEnvironment> levelEnvironment;
    platform::Subscription _levelBootedSubscription;
};

}  // namespace VALMOR::LevelServices
