#include "platform/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {

float CameraShake::Left() const {
    if (kickedAt_ < 0.0 || seconds <= 0.0f) return 0.0f;
    const auto since = static_cast<float>(engine().time().unscaledTime - kickedAt_);
    return since < 0.0f ? 0.0f : std::max(0.0f, 1.0f - since / seconds);
}

void CameraShake::Kick(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= strength_ * Left()) return;
    kickedAt_ = engine().time().unscaledTime;
    strength_ = strength;
}

Vector2 CameraShake::Offset() const {
    const float left = Left();
    if (left <= 0.0f) return Vector2(0.0f);
    const auto since = static_cast<float>(engine().time().unscaledTime - kickedAt_);
    const float phase = 6.2831853f * frequency * since;
    // Two swings out of step, so the view circles rather than rocks along one line; the decay is
    // squared so the shake settles softly.
    const float reach = amplitude * strength_ * left * left;
    return {reach * std::sin(phase), reach * 0.7f * std::sin(1.37f * phase + 1.1f)};
}

}  // namespace platform
