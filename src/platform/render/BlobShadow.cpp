/*
 * Keeps the shadow among the engine's drawables between enable and disable, and derives its
 * opacity from height.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace platform {

float BlobShadow::DarknessNow() const {
    const float height = transform().position().y - groundY;
    if (height < 0.0f) return 0.0f;
    if (fadeHeight <= 0.0f) return darkness;
    // Linear fade: at the defaults, 1 m up gives 0.45 * (1 - 1/4) = 0.3375.
    return darkness * std::max(0.0f, 1.0f - height / fadeHeight);
}

void BlobShadow::OnEnable() {
    engine().drawables().Add(*this);
}

void BlobShadow::OnDisable() {
    engine().drawables().Remove(*this);
}

}  // namespace platform
