#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class RectTransform;
class Transform;

// Lays its active children that have a RectTransform out in a row, left to right in tree order,
// `spacing` canvas pixels apart and centred in this object's rect; each keeps its own size. Runs
// after the frame's animations, so children added during the frame (a bar's dots) are placed before
// they are drawn. A frame in which no child came, went, changed its size or pivot or was moved
// places nothing.
class HorizontalLayout final : public Component {
public:
    float spacing = 0.0f;

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override;

private:
    // A child as the row last placed it.
    struct Placed {
        const Transform* child = nullptr;
        Ref<RectTransform> rect;
        bool hasRect = false;  // it had a rect when placed (the ref goes absent once it is destroyed)
        bool inRow = false;
        Vector2 size{0.0f};
        Vector2 pivot{0.0f};
        Vector2 position{0.0f};
    };
    bool Unchanged() const;

    std::vector<Placed> placed_;
    float placedSpacing_ = 0.0f;
};

}  // namespace platform
