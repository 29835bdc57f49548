#pragma once

#include "game/Core/ConfigAssets/ContentPack.h"

namespace content {

// The content with a debug start level: the basic settings are copied with DebugLevelsLoadings set
// and CustomStartLevel = `oneBasedLevel`, taken as given (the game scene manager corrects a level
// below 1). Everything else is shared with `pack`.
VALMOR::Core::ConfigAssets::ContentPack WithDebugStartLevel(VALMOR::Core::ConfigAssets::ContentPack pack,
                                                            int oneBasedLevel);

}  // namespace content
