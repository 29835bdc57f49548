#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::PlayerSystems {
class PlayerAnimations;
}

namespace VALMOR {

// Plays the player character's finish animation when the level pre-ends won, its lose animation
// when lost. Sits on the player's template, which the level builder spawns through the level scope.
class WinLoseAnimationTrigger final : public platform::Component {
public:
    // Must be set; not checked.
    platform::Ref<PlayerSystems::PlayerAnimations> playerAnimations;

    // Optional: without a level manager nothing is played.
    void Construct(Core::GameScene::LevelManager* levelManager);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AtLevelPreEnded(bool win);

    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Subscription _levelPreEnded;
};

}  // namespace VALMOR
