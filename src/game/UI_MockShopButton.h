#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR {

// A shop button with no shop behind it: it slides off the screen when the level's gameplay starts and
// stays there; the next level brings a fresh one. Needs a RectTransform on its own object.
class UI_MockShopButton final : public platform::Component {
public:
    void Construct(Core::GameScene::LevelManager& levelManager);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtGameplayStart();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Subscription _gameplayStartSubscription;
};

}  // namespace VALMOR
