#pragma once

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Cloth;
class GameObject;
class ParticleSystem;
class SphereCollider;
}  // namespace platform

namespace VALMOR::StandSystems {

// A stand's ring: counts the first ball through its core, wiggles its rim when struck and lets its
// net collide with the current ball. The rim's colliders sit on this object, so the ball finds the
// ring on the object it hit.
class Ring final : public platform::Component {
public:
    // Played on the counted pass.
    platform::Ref<platform::ParticleSystem> shotParticles;
    // Played on a counted clear shot; may be left empty.
    platform::Ref<platform::ParticleSystem> clearShotParticles;
    // The net; still until EnableCloth.
    platform::Ref<platform::Cloth> cloth;
    // The rim part tilted by a strike.
    platform::Ref<platform::GameObject> ringWiggleTransform;

    // Once in the ring's life, on the first counted pass. The ring's own stand subscribes first.
    platform::Event<bool> OnBallGotInRing;

    // From the ring's core trigger; only the first call counts.
    void AtBallPassedRing(bool clearShot);
    // From the ball on a contact with this object; `collisionImpulse` in N*s.
    void AtBallHitsWithImpulse(const platform::Vector3& collisionImpulse);
    // The net then collides with `col` alone.
    void SetBallColliderForCloth(platform::SphereCollider& col);
    void EnableCloth();

protected:
    void Awake() override;

private:
    void Deform(float degrees);

    bool _ballGotInRingCalled = false;
};

}  // namespace VALMOR::StandSystems
