#pragma once

#include <string_view>
#include <vector>

#include "game/Shop/ShopItem.h"

namespace VALMOR::Shop {

// Every look the shop shows, in the shop's order. Each slot has exactly one default (price 0), and
// names are unique; a catalogue that breaks either rule is refused when built.
class ShopCatalogue {
public:
    // Throws std::invalid_argument naming the look or the slot at fault.
    explicit ShopCatalogue(std::vector<ShopItem> items);

    const std::vector<ShopItem>& Items() const { return items_; }
    // nullptr for a name the catalogue does not hold.
    const ShopItem* Find(std::string_view id) const;
    // The slot's look with price 0.
    const ShopItem& Default(ShopSlot slot) const;

private:
    std::vector<ShopItem> items_;
};

}  // namespace VALMOR::Shop
