/*
 * Keeps the canvas in the engine's registry from Awake to OnDestroy and works out its size in
 * canvas units. Scale and size are computed from the current screen on each call, so nothing needs
 * refreshing after a resize.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Canvas::Awake() {
    engine().canvases().Add(*this);
}

void Canvas::OnDestroy() {
    engine().canvases().Remove(*this);
}

float Canvas::ScaleFactor() const {
    if (renderMode != RenderMode::ScreenSpace || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const Screen& screen = engine().screen();
    // Blending logarithms treats doubling and halving as equal and opposite: ratios of 2 and 0.5
    // at match 0.5 give 1, where a plain average would give 1.25.
    const float byWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
    // The smaller ratio leaves the canvas at least as large as the reference both ways.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::PixelRect() const {
    if (renderMode == RenderMode::ScreenSpace) {
        const Screen& screen = engine().screen();
        const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
        return {{0.0f, 0.0f}, size / ScaleFactor()};
    }
    const RectTransform* layout = GetComponent<RectTransform>();
    return layout ? layout->RectIn(Rect{}) : Rect{};
}

}  // namespace platform
