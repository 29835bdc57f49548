/*
 * Registers the line for drawing while it is enabled and copies points into its existing buffer.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace platform {

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    // Five points into three positions write three; two points leave the third position as it was.
    const std::size_t count = std::min(points.size(), positions_.size());
    std::copy_n(points.begin(), count, positions_.begin());
}

void LineRenderer::OnEnable() {
    engine().drawables().Add(*this);
}

void LineRenderer::OnDisable() {
    engine().drawables().Remove(*this);
}

}  // namespace platform
