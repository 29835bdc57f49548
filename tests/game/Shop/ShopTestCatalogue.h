#pragma once

#include "game/Shop/ShopCatalogue.h"

namespace VALMOR::Shop::testing {

// A small catalogue: a default and two priced looks for uniforms, one priced skin, two ball looks.
inline const ShopCatalogue& SmallCatalogue() {
    static const ShopCatalogue catalogue({
        {"uniform_blue", "BLUE", ShopSlot::Uniform, 0, {}, {}},
        {"uniform_red", "RED", ShopSlot::Uniform, 100, {}, {}},
        {"uniform_green", "GREEN", ShopSlot::Uniform, 400, {}, {}},
        {"skin_light", "LIGHT", ShopSlot::Skin, 0, {}, {}},
        {"skin_dark", "DARK", ShopSlot::Skin, 250, {}, {}},
        {"ball_orange", "ORANGE", ShopSlot::Ball, 0, {}, {{1, 0.5f, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 0}}},
        {"ball_sky", "SKY", ShopSlot::Ball, 300, {}, {{0, 0.5f, 1, 1}, {0.5f, 1, 1, 1}, {0, 0, 1, 0}}},
    });
    return catalogue;
}

}  // namespace VALMOR::Shop::testing
