#include "platform/render/BlobShadow.h"

#include <algorithm>

namespace platform {

float BlobShadow::DarknessNow() const {
    const float height = transform().position().y - groundY;
    if (height < 0.0f) return 0.0f;
    if (fadeHeight <= 0.0f) return darkness;
    return darkness * std::max(0.0f, 1.0f - height / fadeHeight);
}

}  // namespace platform
