#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts {
class LocationsProgressBar;
}

namespace VALMOR::LocationProgress {

class LocationProgressDataProvider;

// Shows the bar for the level from its first frame; at the first touch fades it out and, a second
// of real time later, switches its own object off.
class LocationsProgressBarController final : public platform::Component {
public:
    platform::Ref<_6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar> bar;
    platform::Ref<LocationProgressDataProvider> dataProvider;

    void Construct(Core::GameScene::LevelManager& levelManager);

protected:
    void Awake() override;
    void Start() override;

private:
    void AtGameplayStart();

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Subscription _gameplayStartSubscription;
};

}  // namespace VALMOR::LocationProgress
