#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/curve/Curve.h"
#include "platform/math/Math.h"

namespace platform {

// Keyframed look of one UI element over one pass of the controller clip of the same name (clip time
// 0..1): uniform scale, alpha and anchored position (pixels). Only the channels given are animated;
// each follows KeyframeCurves::Smooth through its keys (wrapped for a looping clip).
class UiClip {
public:
    struct FloatKey {
        float time = 0.0f;
        float value = 0.0f;
    };
    struct PositionKey {
        float time = 0.0f;
        Vector2 value{0.0f};
    };

    UiClip(std::string name, bool loop);

    UiClip& Scale(std::initializer_list<FloatKey> keys);
    UiClip& Alpha(std::initializer_list<FloatKey> keys);
    UiClip& AnchoredPosition(std::initializer_list<PositionKey> keys);

    const std::string& name() const { return name_; }
    // Absent for a channel the clip leaves alone.
    std::optional<float> ScaleAt(float clipTime) const;
    std::optional<float> AlphaAt(float clipTime) const;
    std::optional<Vector2> AnchoredPositionAt(float clipTime) const;

private:
    std::string name_;
    bool loop_;
    std::optional<Curve> scale_;
    std::optional<Curve> alpha_;
    std::optional<Curve> positionX_;
    std::optional<Curve> positionY_;
};

}  // namespace platform
