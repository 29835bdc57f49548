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

    static platform::SpriteSheet Build();
};

}  // namespace content
