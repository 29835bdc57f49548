#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace VALMOR::StandSystems {

class Ring;

// The root of a stand template: the post with its ring at the end of a step. Only its kinds are
// placed.
class Stand : public platform::Component {
public:
    // The aim point at the ring: throws, the camera, miss tracking and obstacle placement read its
    // world position as the ring's.
    platform::Ref<platform::GameObject> target;
    platform::Ref<StandSystems::Ring> ring;
    // Played on a clear shot through the ring.
    platform::Ref<platform::ParticleSystem> clearShotParticles;

    StandSystems::Ring& Ring() const { return *ring; }
    platform::Transform& GetTargetTransform() const;

    // Takes the stand out of play once its step is done: deactivates it.
    virtual void GetOut();

protected:
    Stand() = default;

    // Subscribes to the ring before anyone else can.
    void Awake() override;

private:
    void AtBallGotInRing(bool clearShot);
};

}  // namespace VALMOR::StandSystems
