#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Rect Canvas::PixelRect() const {
    if (renderMode == RenderMode::ScreenSpace) {
        const TouchInput& screen = engine().touch();
        return {{0.0f, 0.0f},
                {static_cast<float>(screen.screenWidth()), static_cast<float>(screen.screenHeight())}};
    }
    const RectTransform* layout = GetComponent<RectTransform>();
    return layout ? layout->RectIn(Rect{}) : Rect{};
}

}  // namespace platform
