/*
 * Polls the body each frame and switches the joint follower to match.
 */
#include "content/RigFollowerHandover.h"

#include "platform/animation/RigJointFollower.h"
#include "platform/physics/Rigidbody.h"

namespace content {

void RigFollowerHandover::Update() {
    // With either reference unset, nothing changes.
    if (follower && body) follower->SetEnabled(body->isKinematic());
}

}  // namespace content
