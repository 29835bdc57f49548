/*
 * Hands out the pack's own level list by reference, so callers must not keep it beyond the pack.
 */
#include "game/Core/ConfigAssets/SO_BasicSettings.h"

#include <stdexcept>

namespace VALMOR::Core::ConfigAssets {

const std::vector<std::shared_ptr<const SO_Level>>& SO_BasicSettings::GameLevels() const {
    if (!LevelsPack) throw std::logic_error("SO_BasicSettings has no LevelsPack");
    return LevelsPack->GameLevels;
}

}  // namespace VALMOR::Core::ConfigAssets
