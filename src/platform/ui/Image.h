#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A sprite drawn over its rect, tinted by `color`. An empty sprite name draws a plain rect of the
// colour (a full-screen cover, a panel background). A filled image shows only the first
// `fillAmount` (0 to 1) of its rect and sprite, from the left or from the bottom (a bar).
class Image final : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical };

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
};

}  // namespace platform
