/*
 * Opens the shop panel on request until gameplay starts, then refuses and slides the button to its
 * off-screen x. The level manager's start event triggers both, through a subscription held from
 * Awake to OnDestroy.
 */
#include "game/UI_MockShopButton.h"

#include "game/Core/GameScene/LevelManager.h"
#include "game/Shop/UI_ShopPanel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace VALMOR {

namespace {

constexpr float kOffScreenX = 300.0f;   // anchored, canvas pixels
constexpr float kSlideDuration = 0.3f;  // game seconds

}  // namespace

void UI_MockShopButton::Construct(Core::GameScene::LevelManager& manager) {
    levelManager = manager;
}

void UI_MockShopButton::Awake() {
    _gameplayStartSubscription = levelManager->OnGameplayStart.Subscribe(this, [this] { AtGameplayStart(); });
}

void UI_MockShopButton::OnDestroy() {
    if (levelManager) levelManager->OnGameplayStart.Unsubscribe(_gameplayStartSubscription);
}

void UI_MockShopButton::OpenShop() {
    // The shop panel is optional; without one the call does nothing.
    if (!_gameplayStarted && shopPanel) shopPanel->Open();
}

void UI_MockShopButton::AtGameplayStart() {
    // Set before the slide begins, so a click during its 0.3 s no longer opens the shop. Nothing
    // here clears it again.
    _gameplayStarted = true;
    // Only x moves, so the y authored with the button is never overwritten.
    platform::RectTransform* rect = GetComponent<platform::RectTransform>();
    // The getter supplies the current x, so a button authored at 0 travels 300 pixels.
    engine().tweens().To(
        gameObject(), [rect] { return rect->anchoredPosition.x; },
        [rect](float x) { rect->anchoredPosition.x = x; }, kOffScreenX, kSlideDuration);
}

}  // namespace VALMOR
