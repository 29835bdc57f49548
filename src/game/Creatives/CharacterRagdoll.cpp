#include "game/Creatives/CharacterRagdoll.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace VALMOR::Creatives {

namespace {
// The held ball and parts authored to stay as they are.
bool Exempt(const platform::Component& part) {
    return part.gameObject().CompareTag("Ball") || part.gameObject().CompareTag("NotRagdoll");
}
}  // namespace

void CharacterRagdoll::Awake() {
    for (platform::Collider* collider : gameObject().GetComponentsInChildren<platform::Collider>())
        _ragdollColliders.emplace_back(collider);
    for (platform::Rigidbody* body : gameObject().GetComponentsInChildren<platform::Rigidbody>())
        _ragdollRigidbodies.emplace_back(body);
    ToggleRagdollMode(false, true);
}

void CharacterRagdoll::RagdollON() {
    ToggleRagdollMode(true, false);
}

void CharacterRagdoll::RagdollOFF() {
    ToggleRagdollMode(false, false);
}

void CharacterRagdoll::ToggleRagdollMode(bool enableRagdoll, bool forceSet) {
    if (enableRagdoll == _inRagdollState && !forceSet) return;
    // The animator lets go of the body before it goes limp, and takes it back only once it is passive.
    if (enableRagdoll && animator) animator->SetEnabled(false);
    for (const auto& ref : _ragdollColliders) {
        platform::Collider* collider = ref.get();
        if (collider && !Exempt(*collider)) collider->SetEnabled(enableRagdoll);
    }
    for (const auto& ref : _ragdollRigidbodies) {
        platform::Rigidbody* body = ref.get();
        if (body && !Exempt(*body)) body->SetKinematic(!enableRagdoll);
    }
    if (!enableRagdoll && animator) animator->SetEnabled(true);
    _inRagdollState = enableRagdoll;
}

}  // namespace VALMOR::Creatives
