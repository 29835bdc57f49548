#pragma once

#include "platform/scene/Component.h"

namespace platform {

// A soft dark disc on the ground straight under its object: the cheap contact shadow of a moving
// thing. The game says where the ground is; the disc fades as the object rises above it and is not
// drawn while the object is below it.
class BlobShadow final : public Component {
public:
    // Radius of the disc on the ground, metres.
    float radius = 0.3f;
    // Opacity at the disc's centre with the object on the ground, 0..1.
    float darkness = 0.45f;
    // World height of the ground under the object.
    float groundY = 0.0f;
    // Height above the ground at which the disc has faded out; 0 or less keeps it at full darkness.
    float fadeHeight = 4.0f;

    // Centre opacity now, from the object's height above the ground.
    float DarknessNow() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
