#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Lays its active children that have a RectTransform out in a row, left to right in tree order,
// `spacing` canvas pixels apart and centred in this object's rect; each keeps its own size. Runs
// after the frame's animations, so children added during the frame (a bar's dots) are placed before
// they are drawn.
class HorizontalLayout final : public Component {
public:
    float spacing = 0.0f;

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace platform
