#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"

namespace platform {

// A connected strip through ordered world positions, coloured along its length by a gradient.
// Drawn only while the component is enabled. The position buffer keeps its storage, so refilling
// it with the same count, or fewer, never allocates.
class LineRenderer final : public Component {
public:
    // Full width of the strip, metres.
    float width = 0.1f;
    // A rim this wide (metres, on each side) drawn under the strip in outlineColor, whose opacity is
    // scaled by the gradient's at each point, so the rim fades with the line; 0 draws none. It keeps a
    // light line readable on a light sky.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();

    std::size_t positionCount() const { return positions_.size(); }
    // New positions start at the origin; shrinking keeps the first `count`.
    void SetPositionCount(std::size_t count) { positions_.resize(count, Vector3{0.0f}); }

    // Copies the first positionCount() points of `points` in order, or all of them when there are
    // fewer; the count itself is not changed.
    void SetPositions(std::span<const Vector3> points);
    // `index` must be below positionCount().
    void SetPosition(std::size_t index, const Vector3& position) { positions_[index] = position; }
    const Vector3& GetPosition(std::size_t index) const { return positions_[index]; }
    std::span<const Vector3> positions() const { return positions_; }

    // Along the strip: 0 at the first position, 1 at the last.
    const Gradient& colorGradient() const { return colorGradient_; }
    void SetColorGradient(const Gradient& gradient) { colorGradient_ = gradient; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
    Gradient colorGradient_;
};

}  // namespace platform
