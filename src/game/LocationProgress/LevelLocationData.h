#pragma once

#include <cstdint>
#include <string>

namespace VALMOR::LocationProgress {

// Where a level sits among the locations: the two pictures (image names) and its place in its own.
struct LevelLocationData {
    std::string CurrentLocationSprite;
    // The first location's picture after the last location.
    std::string NextLocationSprite;
    // 0..LocationPartsCount - 1.
    std::int32_t CurrentStep = 0;
};

}  // namespace VALMOR::LocationProgress
