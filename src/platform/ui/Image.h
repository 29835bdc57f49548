#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A sprite drawn over its rect, tinted by `color`. An empty sprite name draws a plain rect of the
// colour (a full-screen cover, a panel background).
class Image final : public Graphic {
public:
    std::string sprite;
};

}  // namespace platform
