/*
 * Turns the object's transform and the screen's size into view and projection matrices, which
 * WorldToScreenPoint chains to place a world point in pixels. OnEnable and OnDisable add the
 * camera to the engine's drawables and remove it.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/screen/Screen.h"

namespace platform {

void Camera::OnEnable() {
    engine().drawables().Add(*this);
}

void Camera::OnDisable() {
    engine().drawables().Remove(*this);
}

int Camera::pixelWidth() const {
    return engine().screen().width();
}

int Camera::pixelHeight() const {
    return engine().screen().height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Inverse of the object's rotate-then-translate, so the order is reversed; the conjugate
    // equals the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Matrix4(1.0f), -t.position());
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                               farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // clip.w is 1 in orthographic and the view depth in perspective, so one divide serves both.
    const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z};
}

}  // namespace platform
