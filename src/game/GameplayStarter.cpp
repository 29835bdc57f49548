/*
 * Waits for a touch event and passes it on as the start of gameplay. Both references must be given
 * before Awake, which uses the input unchecked.
 */
#include "game/GameplayStarter.h"

#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/UserInput.h"

namespace VALMOR {

void GameplayStarter::Construct(Core::GameScene::LevelManager& manager, PlayerSystems::UserInput& input) {
    levelManager = manager;
    userInput = input;
}

void GameplayStarter::Awake() {
    _touchStartedSubscription = userInput->OnTouchStarted.Subscribe(this, [this] { AtTouchStarted(); });
}

void GameplayStarter::AtTouchStarted() {
    // Dropped before gameplay starts, so later touches cannot start it again.
    userInput->OnTouchStarted.Unsubscribe(_touchStartedSubscription);
    levelManager->StartGameplay();
}

}  // namespace VALMOR
