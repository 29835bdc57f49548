#pragma once

#include <vector>

namespace platform {
class Template;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
class ContentLibrary;
}

namespace content {

// What characters wear on their heads, one piece for each uniform of the skins hub, in the hub's
// uniform order (blue, red, green, yellow, purple). Registers them and returns them in that order.
std::vector<const platform::Template*> RegisterHeadWearTemplates(
    VALMOR::Core::ConfigAssets::ContentLibrary& library);

}  // namespace content
