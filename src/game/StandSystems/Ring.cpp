/*
 * Reacts to the ball at the ring. A pass plays particles and raises OnBallGotInRing once, a hard
 * enough strike tilts the rim for half a second, and the net's cloth stays off from Awake until
 * EnableCloth. Particles, cloth and rim are each checked before use, so a ring lacking one simply
 * skips that effect.
 */
#include "game/StandSystems/Ring.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TransformTweens.h"

namespace VALMOR::StandSystems {
namespace {

constexpr float kWiggleDuration = 0.5f;
constexpr int kWiggleVibrato = 10;
constexpr float kWiggleElasticity = 1.0f;

// Tilt of the rim, degrees, for a strike of impulse length `m` (N*s); 0 for no wiggle.
float WiggleDegrees(float m) {
    // Tested from the strongest band down, so the first match wins: an impulse of 1.2 fails 1.5,
    // passes 1.0 and tilts 3 degrees.
    if (m >= 1.5f) return 5.0f;
    if (m >= 1.0f) return 3.0f;
    if (m >= 0.5f) return 1.5f;
    return 0.0f;
}

}  // namespace

void Ring::Awake() {
    if (cloth) cloth->SetEnabled(false);
}

void Ring::AtBallPassedRing(bool clearShot) {
    if (_ballGotInRingCalled) return;
    // Set before the event is raised, so a handler that leads back here cannot count the ball
    // twice.
    _ballGotInRingCalled = true;
    if (shotParticles) shotParticles->Play();
    if (clearShot && clearShotParticles) clearShotParticles->Play();
    OnBallGotInRing.Raise(clearShot);
}

void Ring::AtBallHitsWithImpulse(const platform::Vector3& collisionImpulse) {
    // Only the strength counts; the rim tips about the same axis whatever the strike's direction.
    const float degrees = WiggleDegrees(glm::length(collisionImpulse));
    if (degrees > 0.0f) Deform(degrees);
}

void Ring::Deform(float degrees) {
    if (!ringWiggleTransform) return;
    platform::Transform* rim = &ringWiggleTransform->transform();
    // Overlapping wiggles both drive the rim; each puts it back upright when it ends.
    platform::tween::PunchRotation(engine().tweens(), *rim, {-degrees, 0.0f, 0.0f}, kWiggleDuration,
                                   kWiggleVibrato, kWiggleElasticity)
        .OnComplete([rim] { rim->SetLocalRotation(platform::math::Identity()); });
}

void Ring::SetBallColliderForCloth(platform::SphereCollider& col) {
    if (!cloth) return;
    cloth->SetSphereColliders({platform::ClothSphereColliderPair{col, nullptr}});
}

void Ring::EnableCloth() {
    if (cloth) cloth->SetEnabled(true);
}

}  // namespace VALMOR::StandSystems
