#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

// Layout of a UI element in its parent's rect, in canvas pixels. The parent rect is the nearest
// RectTransform above this object, or the Canvas's rect when the canvas is reached first.
//   rect size   = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot point = parent min + lerp(anchorMin, anchorMax) * parent size + anchoredPosition
// anchorMin (0, 0), anchorMax (1, 1) and sizeDelta 0 stretch the element over its parent. The
// object's Transform (scale, rotation) is not part of the layout: UI animations scale what is drawn,
// not what is hit.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rect in the canvas's pixels: on a Canvas's own object the canvas rect, else laid out in the
    // parent rect (an empty rect at the origin when neither a RectTransform nor a Canvas is above).
    Rect CanvasRect() const;
    // The canvas rect in screen pixels, through the scale of the canvas above (what a finger must touch).
    Rect ScreenRect() const;
    // Laid out in the given parent rect.
    Rect RectIn(const Rect& parent) const;
};

}  // namespace platform
