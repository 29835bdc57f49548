/*
 * Keeps a row of children placed by comparing instead of being notified. Each LateUpdate checks
 * the children against the values stored in placed_ and calls Arrange only on a difference.
 * Arrange first records the children and totals their widths, then places them and stores what it
 * wrote, so its own changes do not trigger another pass.
 */
#include "platform/ui/HorizontalLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

bool InRow(const Transform& child) {
    const GameObject& object = child.gameObject();
    return object.activeSelf() && !object.IsPendingDestroy();
}

}  // namespace

bool HorizontalLayout::Unchanged() const {
    const std::vector<Transform*>& children = transform().children();
    if (children.size() != placed_.size() || spacing != placedSpacing_) return false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Placed& p = placed_[i];
        if (p.child != children[i] || InRow(*children[i]) != p.inRow) return false;
        const RectTransform* rect = p.rect.get();
        if (!p.hasRect) {
            // Rare: a child that is not part of the UI; one may still be given a rect.
            if (children[i]->gameObject().GetComponent<RectTransform>()) return false;
            continue;
        }
        if (!rect) return false;  // destroyed since
        // A child outside the row may change freely; its return shows up as an inRow difference
        // above.
        if (!p.inRow) continue;
        if (rect->sizeDelta != p.size || rect->pivot != p.pivot || rect->anchoredPosition != p.position ||
            rect->anchorMin != Vector2(0.5f) || rect->anchorMax != Vector2(0.5f)) {
            return false;
        }
    }
    return true;
}

void HorizontalLayout::LateUpdate() {
    if (!Unchanged()) Arrange();
}

void HorizontalLayout::Arrange() {
    const std::vector<Transform*>& children = transform().children();
    placed_.resize(children.size());
    placedSpacing_ = spacing;
    float width = 0.0f;
    int count = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Placed& p = placed_[i];
        // An entry whose child is the same and whose rect still lives is reused, saving the
        // component lookup.
        if (p.child != children[i] || !p.hasRect || !p.rect) {
            p.child = children[i];
            p.rect = Ref<RectTransform>(children[i]->gameObject().GetComponent<RectTransform>());
            p.hasRect = static_cast<bool>(p.rect);
        }
        p.inRow = InRow(*children[i]);
        if (!p.inRow || !p.rect) continue;
        width += p.rect->sizeDelta.x;
        ++count;
    }
    // An empty row would otherwise get a negative count of gaps.
    if (count == 0) return;
    width += spacing * static_cast<float>(count - 1);
    // Widths 40 and 60 with spacing 10 total 110, so the row starts at -55; with centred pivots
    // the children land at -35 and 25.
    float left = -0.5f * width;
    for (Placed& p : placed_) {
        RectTransform* rect = p.rect.get();
        if (!p.inRow || !rect) continue;
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->anchoredPosition = {left + rect->sizeDelta.x * rect->pivot.x, 0.0f};
        left += rect->sizeDelta.x + spacing;
        p.size = rect->sizeDelta;
        p.pivot = rect->pivot;
        p.position = rect->anchoredPosition;
    }
}

}  // namespace platform
