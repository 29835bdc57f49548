#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// A directional light: it shines along its object's +z, so turning the object turns the light.
class Light final : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    // Unit world direction the light travels in.
    Vector3 direction() const { return transform().forward(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
