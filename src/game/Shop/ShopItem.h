#pragma once

#include <string>

#include "game/Shop/BallLook.h"
#include "platform/math/Color.h"

namespace VALMOR::Shop {

// Where a look is worn; one look per slot at a time.
enum class ShopSlot { Uniform, Skin, Ball };

// The slot's name in the saved wardrobe: "Uniform", "Skin", "Ball".
const char* SlotName(ShopSlot slot);

// One look the shop sells.
struct ShopItem {
    // The saved name. A uniform's is its texture's name (the skins hub pairs it with its headwear), a
    // skin's its material's name.
    std::string id;
    // What the shop's cell says under the swatch.
    std::string title;
    ShopSlot slot = ShopSlot::Uniform;
    // Coins; 0 marks the slot's default look, which everyone owns.
    int price = 0;
    // What the shop's cell shows.
    platform::Color swatch;
    // A ball look's colours (unused in the other slots).
    BallLook ball;
};

}  // namespace VALMOR::Shop
