/*
 * Turns a slot into the text that keys worn looks in the saved wardrobe and names slots in errors.
 */
#include "game/Shop/ShopItem.h"

namespace VALMOR::Shop {

const char* SlotName(ShopSlot slot) {
    switch (slot) {
        case ShopSlot::Uniform:
            return "Uniform";
        case ShopSlot::Skin:
            return "Skin";
        case ShopSlot::Ball:
            return "Ball";
    }
    return "";
}

}  // namespace VALMOR::Shop
