#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::PlayerSystems {
class UserInput;
}

namespace VALMOR {

// On the level: starts its gameplay at the first accepted touch, once per level instance.
class GameplayStarter final : public platform::Component {
public:
    void Construct(Core::GameScene::LevelManager& levelManager, PlayerSystems::UserInput& userInput);

protected:
    void Awake() override;

private:
    void AtTouchStarted();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Ref<PlayerSystems::UserInput> userInput;
    platform::Subscription _touchStartedSubscription;
};

}  // namespace VALMOR
