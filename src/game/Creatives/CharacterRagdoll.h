#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
class Collider;
class Rigidbody;
}  // namespace platform

namespace VALMOR::Creatives {

// Switches a character between its animation and a limp body. The body parts are the colliders and
// rigid bodies found on this object and its active descendants when it is created; parts on objects
// tagged "Ball" or "NotRagdoll" are left as they are. Animated, the parts are kinematic with their
// colliders off; limp, they are dynamic with their colliders on and the animator is off.
class CharacterRagdoll final : public platform::Component {
public:
    // The character's animator; may be absent, then only the body parts switch.
    platform::Ref<platform::Animator> animator;

    void RagdollON();
    void RagdollOFF();
    // Does nothing when the body is already in the asked state, unless `forceSet`.
    void ToggleRagdollMode(bool enableRagdoll, bool forceSet);
    bool InRagdollState() const { return _inRagdollState; }

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<platform::Collider>> _ragdollColliders;
    std::vector<platform::Ref<platform::Rigidbody>> _ragdollRigidbodies;
    bool _inRagdollState = false;
};

}  // namespace VALMOR::Creatives
