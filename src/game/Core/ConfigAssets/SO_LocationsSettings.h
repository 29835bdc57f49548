#pragma once

#include <string>
#include <vector>

namespace VALMOR::Core::ConfigAssets {

// Images of the locations progress bar, one per location in order (image names).
struct SO_LocationsSettings {
    std::vector<std::string> LocationsSpritesList;
};

}  // namespace VALMOR::Core::ConfigAssets
