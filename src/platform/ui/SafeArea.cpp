/*
 * Fits this object's RectTransform inside the screen's safe-area insets by rewriting its anchors.
 * The parent rect must span the whole canvas, as the fractions are taken of the full screen.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void SafeArea::Fit() {
    if (!rect_) rect_ = Ref<RectTransform>(GetComponent<RectTransform>());
    RectTransform* rect = rect_.get();
    if (!rect) return;
    const Screen& screen = engine().screen();
    const Screen::Insets& insets = screen.safeAreaInsets();
    // At least 1, so a screen without a size does not divide by zero.
    const float width = static_cast<float>(std::max(1, screen.width()));
    const float height = static_cast<float>(std::max(1, screen.height()));
    // Anchors are fractions of the canvas, which covers the screen: the insets work at any canvas scale.
    rect->anchorMin = {std::clamp(insets.left / width, 0.0f, 1.0f),
                       std::clamp(insets.bottom / height, 0.0f, 1.0f)};
    rect->anchorMax = {std::clamp(1.0f - insets.right / width, 0.0f, 1.0f),
                       std::clamp(1.0f - insets.top / height, 0.0f, 1.0f)};
    // With no offset or extra size the rect is exactly the span between the anchors.
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

}  // namespace platform
