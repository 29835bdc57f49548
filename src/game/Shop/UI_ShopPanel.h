#pragma once

#include <cstddef>
#include <vector>

#include "game/Shop/ShopWallet.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform
namespace VALMOR::LevelServices {
class TargetingSystem;
}
namespace VALMOR::PlayerSystems {
class CharactersSkinsHub;
}

namespace VALMOR::Shop {

class ShopCatalogue;
class UI_ShopCell;

// The shop over the level: a grid of the catalogue's looks with their prices, owned or locked, the
// worn ones marked. Picking a look buys it when the balance covers the price (and says so plainly
// when it does not), or wears it when it is owned; the player and the ball in the hand take the
// new look at once. Closed at creation; while open it covers the level, so no tap on it reaches the
// game.
class UI_ShopPanel final : public platform::Component {
public:
    const ShopCatalogue* catalogue = nullptr;
    // Active while the shop is open.
    platform::Ref<platform::GameObject> panel;
    // One per look of the catalogue, in its order.
    std::vector<platform::Ref<UI_ShopCell>> cells;
    // The sign that the balance does not cover a price; shown for a moment.
    platform::Ref<platform::GameObject> tooDearSign;

    platform::Event<> OnClosed;

    // Both may be absent (the shop then changes only what is saved).
    void Construct(PlayerSystems::CharactersSkinsHub* skinsHub, LevelServices::TargetingSystem* targeting);

    bool IsOpen() const;
    void Open();
    void Close();
    // The look of cell `index`, as a tap on that cell picks it; AlreadyWorn (nothing happens) for an
    // index past the cells or with no save store.
    PurchaseResult Choose(std::size_t index);

protected:
    void Awake() override;

private:
    void Refresh();
    // The player or the ball in the hand takes the look now.
    void Dress(const ShopItem& item);

    platform::Ref<PlayerSystems::CharactersSkinsHub> skinsHub;
    platform::Ref<LevelServices::TargetingSystem> targetingSystem;
    platform::TweenHandle _signHide;
};

}  // namespace VALMOR::Shop
