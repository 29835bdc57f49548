/*
 * Replaces the start level in one content pack while leaving the settings object it came with
 * unchanged.
 */
#include "content/DebugStartLevel.h"

#include <memory>

namespace content {

VALMOR::Core::ConfigAssets::ContentPack WithDebugStartLevel(VALMOR::Core::ConfigAssets::ContentPack pack,
                                                            int oneBasedLevel) {
    // BasicSettings must not be null; it is copied because other packs may share it.
    auto settings = std::make_shared<VALMOR::Core::ConfigAssets::SO_BasicSettings>(*pack.BasicSettings);
    settings->DebugLevelsLoadings = true;
    settings->CustomStartLevel = oneBasedLevel;
    pack.BasicSettings = std::move(settings);
    return pack;
}

}  // namespace content
