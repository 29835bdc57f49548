/*
 * Stores the clamped value first, then raises the event, so listeners see it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace platform {

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Raise(value_);
}

}  // namespace platform
