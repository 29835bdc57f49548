#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class RectTransform;

// Keeps its RectTransform on the part of the screen the device leaves free (the Screen's safe-area
// insets), so the UI laid out inside it stays clear of a notch or a home bar. Put it on a child of a
// screen-space canvas; it sets the child's anchors and offsets each frame before the UI is drawn.
class SafeArea final : public Component {
public:
    // Fits the rect now.
    void Fit();

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    Ref<RectTransform> rect_;  // looked up until found
};

}  // namespace platform
