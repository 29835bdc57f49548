/*
 * Settles a pick in the shop: an unowned look is paid for and recorded, an owned one is just put
 * on, and either change is saved before returning. The two results that change nothing return
 * early, without a save.
 */
#include "game/Shop/ShopWallet.h"

#include "game/Core/Save/SimpleSaver.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/Wardrobe.h"

namespace VALMOR::Shop {

ShopWallet::ShopWallet(const ShopCatalogue& catalogue, Core::Save::SimpleSaver& saver)
    : catalogue_(&catalogue), saver_(&saver) {}

PurchaseResult ShopWallet::Choose(const ShopItem& item) {
    Wardrobe wardrobe(*catalogue_, saver_->Wardrobe);
    PurchaseResult result = PurchaseResult::Worn;
    if (!wardrobe.Owns(item)) {
        // A price equal to the balance passes: 50 coins buy a look at 50 and leave 0.
        if (item.price > saver_->Coins()) return PurchaseResult::TooDear;
        wardrobe.Own(item);
        saver_->SetCoins(saver_->Coins() - item.price);
        result = PurchaseResult::Bought;
    } else if (wardrobe.Worn(item.slot).id == item.id) {
        return PurchaseResult::AlreadyWorn;
    }
    wardrobe.Wear(item);
    saver_->Save();
    return result;
}

}  // namespace VALMOR::Shop
