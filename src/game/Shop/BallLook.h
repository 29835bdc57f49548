#pragma once

#include "platform/math/Color.h"

namespace VALMOR::Shop {

// How a ball looks: the colour of its body and of the flames a fireball leaves behind it, which die
// away into `trailFade` (its alpha clear).
struct BallLook {
    platform::Color ball;
    platform::Color trail;
    platform::Color trailFade;

    friend bool operator==(const BallLook&, const BallLook&) = default;
};

}  // namespace VALMOR::Shop
