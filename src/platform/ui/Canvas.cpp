#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float Canvas::ScaleFactor() const {
    if (renderMode != RenderMode::ScreenSpace || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const TouchInput& screen = engine().touch();
    const float byWidth = std::log2(static_cast<float>(screen.screenWidth()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.screenHeight()) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::PixelRect() const {
    if (renderMode == RenderMode::ScreenSpace) {
        const TouchInput& screen = engine().touch();
        const Vector2 size{static_cast<float>(screen.screenWidth()),
                           static_cast<float>(screen.screenHeight())};
        return {{0.0f, 0.0f}, size / ScaleFactor()};
    }
    const RectTransform* layout = GetComponent<RectTransform>();
    return layout ? layout->RectIn(Rect{}) : Rect{};
}

}  // namespace platform
