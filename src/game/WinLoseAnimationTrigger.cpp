/*
 * Picks one of two player animations by the win flag of the level manager's pre-end event.
 * Construct has to come before Awake, which subscribes only when a manager was given; the kept
 * subscription is what OnDestroy hands back to the event.
 */
#include "game/WinLoseAnimationTrigger.h"

#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/PlayerAnimations.h"

namespace VALMOR {

void WinLoseAnimationTrigger::Construct(Core::GameScene::LevelManager* manager) {
    levelManager = manager;
}

void WinLoseAnimationTrigger::Awake() {
    // A character outside a level (the throwing practice) has no result to play.
    if (!levelManager) return;
    _levelPreEnded =
        levelManager->OnLevelPreEnded.Subscribe(this, [this](bool win) { AtLevelPreEnded(win); });
}

void WinLoseAnimationTrigger::OnDestroy() {
    if (levelManager) levelManager->OnLevelPreEnded.Unsubscribe(_levelPreEnded);
}

void WinLoseAnimationTrigger::AtLevelPreEnded(bool win) {
    if (win) {
        playerAnimations->PlayFinish();
    } else {
        playerAnimations->PlayLose();
    }
}

}  // namespace VALMOR
