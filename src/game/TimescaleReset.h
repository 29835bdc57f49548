#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class GameSceneManager;
}

namespace VALMOR {

// Puts the time scale back to 1 before every level load, so a slow motion running when a level
// ended does not carry into the next one.
class TimescaleReset final : public platform::Component {
public:
    void Construct(Core::GameScene::GameSceneManager& gameSceneManager);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResetTimescale();

    platform::Ref<Core::GameScene::GameSceneManager> gameSceneManager;
    platform::Subscription _beforeLevelLoaded;
};

}  // namespace VALMOR
