/*
 * Reads and edits the saved wardrobe by way of the catalogue, holding pointers to both and no
 * state of its own, so both must outlive it. Queries check a saved name each time and fall back to
 * the slot's default, so they give a usable look even from a stale record. Edits go straight into
 * that record.
 */
#include "game/Shop/Wardrobe.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Core/Save/WardrobeSaveData.h"
#include "game/Shop/ShopCatalogue.h"
#include "platform/log/Log.h"

namespace VALMOR::Shop {

Wardrobe::Wardrobe(const ShopCatalogue& catalogue, Core::Save::WardrobeSaveData& saved)
    : catalogue_(&catalogue), saved_(&saved) {}

bool Wardrobe::Owns(const ShopItem& item) const {
    return item.price == 0 ||
           std::find(saved_->Owned.begin(), saved_->Owned.end(), item.id) != saved_->Owned.end();
}

const ShopItem* Wardrobe::Chosen(ShopSlot slot) const {
    const auto found = saved_->Worn.find(SlotName(slot));
    if (found == saved_->Worn.end()) return nullptr;
    const ShopItem* item = catalogue_->Find(found->second);
    // For example, a ball look's name stored under "Skin" is found in the catalogue but fails the
    // slot test, so the skin slot falls back to its default.
    return item && item->slot == slot && Owns(*item) ? item : nullptr;
}

const ShopItem& Wardrobe::Worn(ShopSlot slot) const {
    const ShopItem* chosen = Chosen(slot);
    return chosen ? *chosen : catalogue_->Default(slot);
}

bool Wardrobe::HasChoice(ShopSlot slot) const {
    // Differs from comparing the worn look with the default: a default that was itself picked
    // counts as a choice.
    return Chosen(slot) != nullptr;
}

void Wardrobe::Own(const ShopItem& item) {
    // The test keeps defaults out of the saved list and stops a name from being added twice.
    if (!Owns(item)) saved_->Owned.push_back(item.id);
}

void Wardrobe::Wear(const ShopItem& item) {
    // Replaces the slot's earlier entry, which keeps one look per slot. Ownership is not checked
    // here, and an unowned look would be ignored when read back.
    saved_->Worn[SlotName(item.slot)] = item.id;
}

void Wardrobe::DropUnknown() {
    std::vector<std::string> dropped;
    std::erase_if(saved_->Owned, [this, &dropped](const std::string& id) {
        if (catalogue_->Find(id)) return false;
        dropped.push_back(fmt::format("owned \"{}\"", id));
        return true;
    });
    for (auto it = saved_->Worn.begin(); it != saved_->Worn.end();) {
        const ShopItem* item = catalogue_->Find(it->second);
        // The same conditions as in Chosen, but starting from the stored key, so an entry whose
        // key is no slot's name is dropped as well.
        const bool fits = item && it->first == SlotName(item->slot) && Owns(*item);
        if (fits) {
            ++it;
            continue;
        }
        dropped.push_back(fmt::format("worn {} \"{}\"", it->first, it->second));
        // Erasing yields the next entry, so only kept entries advance the iterator themselves.
        it = saved_->Worn.erase(it);
    }
    if (dropped.empty()) return;
    std::string list;
    for (const std::string& entry : dropped) list += (list.empty() ? "" : ", ") + entry;
    platform::Log::Warning(fmt::format(
        "the saved wardrobe holds looks the shop cannot use ({}); reading them as not owned or worn", list));
}

}  // namespace VALMOR::Shop
