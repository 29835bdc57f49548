/*
 * Holds the shop's looks and checks them once, while being built, so that later lookups can rely
 * on the rules without testing again. A broken rule throws out of the constructor, so no catalogue
 * with missing or repeated names, negative prices or a wrong number of defaults comes to exist.
 * Both lookups are linear searches that hand out addresses inside the stored list, so their
 * results must not outlive the catalogue.
 */
#include "game/Shop/ShopCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace VALMOR::Shop {

ShopCatalogue::ShopCatalogue(std::vector<ShopItem> items) : items_(std::move(items)) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ShopItem& item = items_[i];
        if (item.id.empty()) throw std::invalid_argument(fmt::format("shop look {} has no name", i));
        if (item.price < 0)
            throw std::invalid_argument(fmt::format("shop look \"{}\" costs {} coins", item.id, item.price));
        // Looks only at the items before this one, so an item is not compared with itself and a
        // repeated name is reported at its second place.
        if (std::any_of(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(i),
                        [&item](const ShopItem& other) { return other.id == item.id; }))
            throw std::invalid_argument(fmt::format("shop look \"{}\" is listed twice", item.id));
    }
    for (const ShopSlot slot : {ShopSlot::Uniform, ShopSlot::Skin, ShopSlot::Ball}) {
        const auto defaults = std::count_if(items_.begin(), items_.end(), [slot](const ShopItem& item) {
            return item.slot == slot && item.price == 0;
        });
        if (defaults != 1)
            throw std::invalid_argument(
                fmt::format("the shop's {} slot has {} free looks, not one", SlotName(slot), defaults));
    }
}

const ShopItem* ShopCatalogue::Find(std::string_view id) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [id](const ShopItem& item) { return item.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

const ShopItem& ShopCatalogue::Default(ShopSlot slot) const {
    // Dereferenced without a check against the end: the constructor has proved that each slot has
    // its one free look.
    return *std::find_if(items_.begin(), items_.end(),
                         [slot](const ShopItem& item) { return item.slot == slot && item.price == 0; });
}

}  // namespace VALMOR::Shop
