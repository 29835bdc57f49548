#pragma once

#include "platform/ui/SpriteSheet.h"

namespace content {

// The UI's sprites, drawn from shapes when the window opens: button backs and icons, each one
// colour, tinted by the Image that shows it.
struct UiSprites {
    static constexpr const char* kRoundedSquare = "RoundedSquare";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kSoundOn = "SoundOn";
    static constexpr const char* kSoundOff = "SoundOff";
    static constexpr const char* kVibrationOn = "VibrationOn";
    static constexpr const char* kVibrationOff = "VibrationOff";
    static constexpr const char* kShop = "Shop";
    static constexpr const char* kDot = "Dot";
    static constexpr const char* kCoin = "Coin";
    static constexpr const char* kBall = "BallIcon";
    static constexpr const char* kHand = "Hand";
    static constexpr const char* kLock = "Lock";
    static constexpr const char* kShirt = "Shirt";
    static constexpr const char* kClose = "Close";
    // Location pictures, named as content/locations.json names them.
    static constexpr const char* kLocationCity = "location_city";
    static constexpr const char* kLocationClouds = "location_clouds";
    static constexpr const char* kLocationIslands = "location_islands";
    static constexpr const char* kLocationLollipops = "location_lollipops";
    static constexpr const char* kLocationTribunes = "location_tribunes";
    static constexpr const char* kLocationParking = "location_parking";

    static platform::SpriteSheet Build();
};

}  // namespace content
