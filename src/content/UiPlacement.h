#pragma once

#include <string>

#include "platform/math/Math.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

// New UI children placed in their parent's rect, as the HUD and the shop build them.
struct UiPlacement {
    // A child of `parent` of `size`, its centre `position` from the point `anchor` of the parent's rect.
    static platform::GameObject& Place(platform::Engine& engine, platform::GameObject& parent,
                                       const std::string& name, platform::Vector2 anchor,
                                       platform::Vector2 position, platform::Vector2 size);
    // A child covering the part `from`..`to` (fractions) of its parent's rect, less `inset` on each side.
    static platform::GameObject& Span(platform::Engine& engine, platform::GameObject& parent,
                                      const std::string& name, platform::Vector2 from, platform::Vector2 to,
                                      float inset = 0.0f);
};

}  // namespace content
