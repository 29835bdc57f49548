#include "platform/ui/HorizontalLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// The children the row holds, in order.
template <typename Visit>
void ForEachPlaced(const Transform& parent, Visit visit) {
    for (const Transform* child : parent.children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsPendingDestroy()) continue;
        if (RectTransform* rect = object.GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace

void HorizontalLayout::Arrange() {
    float width = 0.0f;
    int count = 0;
    ForEachPlaced(transform(), [&](RectTransform& rect) {
        width += rect.sizeDelta.x;
        ++count;
    });
    if (count == 0) return;
    width += spacing * static_cast<float>(count - 1);
    float left = -0.5f * width;
    ForEachPlaced(transform(), [&](RectTransform& rect) {
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.anchoredPosition = {left + rect.sizeDelta.x * rect.pivot.x, 0.0f};
        left += rect.sizeDelta.x + spacing;
    });
}

}  // namespace platform
