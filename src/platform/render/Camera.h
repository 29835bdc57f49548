#pragma once

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// Looks along its object's +z and draws the scene to the whole screen (the Screen's size, in
// pixels). Screen points are pixels with the origin at the bottom-left and y up.
class Camera final : public Component {
public:
    // What the screen is cleared to before the scene is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    // Half the visible height in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The camera the game's own logic means by "the camera" (framing, world-to-screen of UI).
    bool isMainCamera = false;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World from camera: the object's position and rotation, scale ignored.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    // x, y in screen pixels; z the distance in front of the camera along its forward axis in world
    // units (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
