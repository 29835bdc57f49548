#pragma once

#include "platform/math/Color.h"

namespace VALMOR::Core::ConfigAssets {

// The level's fog and camera background colours, channels 0..1.
struct SO_LevelColorsSet {
    platform::Color FogHorizontalColor;
    platform::Color FogVerticalColor;
    platform::Color BackgroundColor;
};

}  // namespace VALMOR::Core::ConfigAssets
