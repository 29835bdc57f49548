/*
 * Resolves anchored layout into rects by recursion. CanvasRect climbs to the nearest Canvas or
 * RectTransform, and RectIn is applied on the way back down; ScreenRect scales the result to
 * pixels. Nothing is cached.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

Rect RectTransform::CanvasRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->PixelRect();
    for (const Transform* above = transform().parent(); above; above = above->parent()) {
        const GameObject& object = above->gameObject();
        // The canvas is asked first, since its own rect overrides a RectTransform on the same
        // object.
        if (const Canvas* canvas = object.GetComponent<Canvas>()) return RectIn(canvas->PixelRect());
        if (const RectTransform* layout = object.GetComponent<RectTransform>())
            return RectIn(layout->CanvasRect());
    }
    return RectIn(Rect{});
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetComponent<Canvas>();
    for (const Transform* above = transform().parent(); !canvas && above; above = above->parent())
        canvas = above->gameObject().GetComponent<Canvas>();
    const Rect rect = CanvasRect();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return {rect.min * scale, rect.max * scale};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 parentSize = parent.size();
    // Along one axis, parent 0 to 200, anchors 0.25 and 0.75, sizeDelta 10 and a centred pivot
    // give size 110, pivot point 100 and a rect from 45 to 155.
    const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    const Vector2 anchorPivot = anchorMin + (anchorMax - anchorMin) * pivot;
    const Vector2 pivotPoint = parent.min + anchorPivot * parentSize + anchoredPosition;
    const Vector2 min = pivotPoint - pivot * size;
    return {min, min + size};
}

}  // namespace platform
