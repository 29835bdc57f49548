#pragma once

namespace VALMOR::Core::Save {
class SimpleSaver;
}

namespace VALMOR::Shop {

class ShopCatalogue;
struct ShopItem;

// What happened when the player picked a look in the shop.
enum class PurchaseResult {
    Bought,       // the price left the balance; the look is owned and worn
    TooDear,      // the price is above the balance; nothing changed
    Worn,         // already owned: now worn
    AlreadyWorn,  // owned and worn already; nothing changed
};

// Pays for looks with the saved coins: the balance goes down through the save store (so the balance
// label follows), the wardrobe records the look, and the store saves at once.
class ShopWallet {
public:
    ShopWallet(const ShopCatalogue& catalogue, Core::Save::SimpleSaver& saver);

    // Buys `item` if it is not owned and the balance covers it, then wears it if owned.
    PurchaseResult Choose(const ShopItem& item);

private:
    const ShopCatalogue* catalogue_;
    Core::Save::SimpleSaver* saver_;
};

}  // namespace VALMOR::Shop
