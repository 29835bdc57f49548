#pragma once

#include "game/Shop/ShopItem.h"

namespace VALMOR::Core::Save {
struct WardrobeSaveData;
}

namespace VALMOR::Shop {

class ShopCatalogue;

// What the player owns and wears, read from the saved wardrobe through the catalogue: a default look
// is always owned, and a saved name the catalogue does not know, or a worn look that is not owned or
// belongs to another slot, counts for nothing. Changes go to the saved record; saving is the caller's.
class Wardrobe {
public:
    Wardrobe(const ShopCatalogue& catalogue, Core::Save::WardrobeSaveData& saved);

    bool Owns(const ShopItem& item) const;
    // The look worn in `slot`: the one chosen, else the slot's default.
    const ShopItem& Worn(ShopSlot slot) const;
    // A usable look was chosen for `slot`; without one the game's configured look stays.
    bool HasChoice(ShopSlot slot) const;

    // Adds `item` to the owned looks (a default or an owned one stays as it is).
    void Own(const ShopItem& item);
    // Wears `item`, which must be owned, in its slot.
    void Wear(const ShopItem& item);

    // Takes the saved names that count for nothing out of the record, with one warning naming them;
    // silent when there are none. They stay stored until the next save.
    void DropUnknown();

private:
    // The chosen look of `slot`, when it counts.
    const ShopItem* Chosen(ShopSlot slot) const;

    const ShopCatalogue* catalogue_;
    Core::Save::WardrobeSaveData* saved_;
};

}  // namespace VALMOR::Shop
