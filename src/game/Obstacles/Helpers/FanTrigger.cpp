/*
 * Filters trigger contacts down to tagged bodies and pushes each equally hard wherever it is in
 * the volume.
 */
#include "game/Obstacles/Helpers/FanTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace VALMOR::Obstacles::Helpers {
namespace {

constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

void FanTrigger::OnTriggerStay(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    auto* body = other.gameObject().GetComponent<platform::Rigidbody>();
    if (!body) return;
    // Dividing by the length leaves the strength to force alone: (0, 3, 4) with force 2 pushes (0,
    // 1.2, 1.6).
    const float length = glm::length(forceWorldDirection);
    if (length <= kMinDirectionLength) return;
    body->AddForce(forceWorldDirection / length * force, platform::ForceMode::Force);
}

}  // namespace VALMOR::Obstacles::Helpers
