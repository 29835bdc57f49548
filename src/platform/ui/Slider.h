#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace platform {

// A UI value between 0 and 1 (the normalised position of its handle), set from code.
class Slider final : public Component {
public:
    // The new value; raised only when the value changes.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float value);

private:
    float value_ = 0.0f;
};

}  // namespace platform
