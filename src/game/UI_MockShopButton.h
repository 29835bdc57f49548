#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace VALMOR::Shop {
class UI_ShopPanel;
}

namespace VALMOR {

// The shop button: until the level's gameplay starts, pressing it opens the shop; at the start it
// slides off the screen and stays there, the next level bringing a fresh one. Needs a RectTransform
// on its own object.
class UI_MockShopButton final : public platform::Component {
public:
    // What the button opens; without one it is only a button that slides away.
    platform::Ref<Shop::UI_ShopPanel> shopPanel;

    void Construct(Core::GameScene::LevelManager& levelManager);

    // Meant for the button's click: opens the shop while gameplay has not started.
    void OpenShop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtGameplayStart();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Subscription _gameplayStartSubscription;
    bool _gameplayStarted = false;
};

}  // namespace VALMOR
