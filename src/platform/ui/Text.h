#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A text label drawn in its rect in `color`.
class Text final : public Graphic {
public:
    enum class Alignment { Left, Center, Right };

    // Labels let touches through to the button or the game behind them unless told otherwise.
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // canvas pixels
    Alignment alignment = Alignment::Center;
    // An outline around the glyphs, `outlineWidth` canvas pixels wide (0: none), for labels over the
    // busy scene.
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
};

}  // namespace platform
