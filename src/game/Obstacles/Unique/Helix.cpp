/*
 * Spawns on the ring and, at each trigger report, rescales the ball's velocity to inTriggerSpeed.
 */
#include "game/Obstacles/Unique/Helix.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace VALMOR::Obstacles::Unique {
namespace {

// At or below this speed the division that normalises the velocity is skipped.
constexpr float kMinSpeed = 0.00001f;

}  // namespace

platform::Vector3 Helix::Internal_GetDefaultSpawnPosition() const {
    return spawnContextData.RingPos;
}

void Helix::OnTriggerStay(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    auto* body = other.gameObject().GetComponent<platform::Rigidbody>();
    if (!body) return;
    const platform::Vector3 velocity = body->velocity();
    // Velocity (0, 3, 4) has speed 5, so at inTriggerSpeed 3 it becomes (0, 1.8, 2.4).
    const float speed = glm::length(velocity);
    // A resting ball has no direction to keep.
    body->SetVelocity(speed > kMinSpeed ? velocity / speed * inTriggerSpeed : platform::Vector3(0.0f));
}

}  // namespace VALMOR::Obstacles::Unique
