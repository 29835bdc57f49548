#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

// A visible UI element, laid out by the RectTransform on its object. What pointers hit: an active,
// enabled Graphic with raycastTarget set, under an enabled screen-space Canvas and no group that
// stops raycasts.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace platform
