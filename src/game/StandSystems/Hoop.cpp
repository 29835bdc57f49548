/*
 * Drives a stand's stretching post and arm, then turns them into flying debris. Start runs up to
 * two endless tweens whose setters scale a part and shift the group it carries by the matching
 * amount. Explode stops those tweens, swaps objects on and off, throws the broken parts, and
 * starts a gravity routine and a shrink sequence. The sequence ends by deactivating the object,
 * which also ends the routine's loop.
 */
#include "game/StandSystems/Hoop.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/routines/NextFixedStep.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::StandSystems {
namespace {

// The explosion's centre sits below and behind the ring so the pieces fly up and toward the player.
const platform::Vector3 kExplosionOffset{0.0f, -1.5f, -1.0f};
constexpr float kExplosionForce = 8.0f;
constexpr float kExplosionRadius = 10.0f;
constexpr float kExplosionUpwardsModifier = 2.0f;
constexpr float kPushRange = 3.0f;
constexpr float kPushForward = 3.0f;
constexpr float kSpinRange = 2.0f;
// Newtons, downward, on every broken part on top of the world's gravity.
constexpr float kExtraGravity = 15.0f;
constexpr float kShrinkDelay = 1.5f;
constexpr float kShrinkDuration = 0.3f;
constexpr float kShrunkScale = 0.1f;

}  // namespace

void Hoop::Start() {
    if (moveUpDown)
        _moveTweenUpDown = StartMotion(heightFrom, heightTo, heightMoveDuration, &Hoop::SetHeight);
    if (moveForward)
        _moveTweenForward = StartMotion(forwardFrom, forwardTo, forwardMoveDuration, &Hoop::SetForward);
}

platform::TweenHandle Hoop::StartMotion(float from, float to, float duration, void (Hoop::*setter)(float)) {
    // The getter returns the fixed start value, so the sweep begins at `from` and not at the size
    // the part has in the scene. Yoyo with -1 loops then runs it to `to` and back without end.
    auto& motion = engine().tweens().To(
        gameObject(), [from] { return from; }, [this, setter](float value) { (this->*setter)(value); }, to,
        duration);
    motion.SetEase(moveEaseType).SetLoops(-1, platform::LoopType::Yoyo);
    return motion;
}

void Hoop::SetHeight(float height) {
    // A negative height is clamped to 0, while UpSize is a divisor and must not be 0. With UpSize
    // 2 and height 1.5 the post is scaled to 0.75 and the group sits at y -0.5, from which
    // Height() reads 1.5 again.
    height = std::max(height, 0.0f);
    const platform::Vector3 scale{1.0f, height / UpSize, 1.0f};
    UpPart->transform().SetLocalScale(scale);
    // The broken copy is kept at the same stretch, so it matches the whole part at whatever moment
    // the hoop breaks.
    if (UpPartBroken) UpPartBroken->transform().SetLocalScale(scale);
    UpGroup->transform().SetLocalPosition(UpGroupPositionFor(height));
}

void Hoop::SetForward(float forward) {
    forward = std::max(forward, 0.0f);
    const platform::Vector3 scale{1.0f, 1.0f, forward / ForwardSize};
    ForwardPart->transform().SetLocalScale(scale);
    if (ForwardPartBroken) ForwardPartBroken->transform().SetLocalScale(scale);
    // The arm grows toward negative z, hence the flipped sign: with ForwardSize 1 and length 0.8
    // the group sits at z 0.2, and Forward() gives 0.8 back.
    ForwardGroup->transform().SetLocalPosition(ForwardGroupPositionFor(forward));
}

float Hoop::Height() const {
    return UpGroup->transform().localPosition().y + UpSize;
}

float Hoop::Forward() const {
    return ForwardSize - ForwardGroup->transform().localPosition().z;
}

platform::Vector3 Hoop::UpGroupPositionFor(float height) const {
    return {0.0f, std::max(height, 0.0f) - UpSize, 0.0f};
}

platform::Vector3 Hoop::ForwardGroupPositionFor(float forward) const {
    return {0.0f, 0.0f, -(std::max(forward, 0.0f) - ForwardSize)};
}

void Hoop::Explode(const platform::Vector3& ringPos) {
    // Stopped first, otherwise the motions would go on rescaling the parts and moving the groups
    // during the break-up.
    _moveTweenUpDown.Kill();
    _moveTweenForward.Kill();
    for (const auto& object : turnOffWhenBreaking)
        if (object) object->SetActive(false);
    for (const auto& object : turnOnWhenBreaking)
        if (object) object->SetActive(true);
    for (const auto& collider : collidersToDisable)
        if (collider) collider->SetEnabled(false);

    platform::Random& random = engine().random();
    const platform::Vector3 centre = ringPos + kExplosionOffset;
    for (const auto& part : brokenParts) {
        if (!part) continue;
        // A kinematic body does not respond to forces, so this has to come before the explosion
        // and the impulses.
        part->SetKinematic(false);
        part->AddExplosionForce(kExplosionForce, centre, kExplosionRadius, kExplosionUpwardsModifier);
        const float x = random.Range(-kPushRange, kPushRange);
        const float z = random.Range(-kPushRange, kPushRange);
        // Sideways the push lies between -3 and 3, but the added 3 moves the z range to 0 to 6, so
        // this impulse never points backward.
        part->AddImpulse({x, 0.0f, z + kPushForward});
        const float a = random.Range(-kSpinRange, kSpinRange);
        const float b = random.Range(-kSpinRange, kSpinRange);
        const float c = random.Range(-kSpinRange, kSpinRange);
        part->AddTorqueImpulse({a, b, c});
    }

    StartRoutine(IE_ExtraGravity());
    StartShrinkSequence();
}

void Hoop::StartShrinkSequence() {
    platform::Tweens& tweens = engine().tweens();
    // The interval fixes the length at 1.5 + 0.3 = 1.8 seconds. The scale tweens are inserted at
    // 1.5 and end together with it, so the appended callback fires at 1.8 even when there are no
    // parts.
    platform::Sequence& sequence = tweens.CreateSequence(gameObject());
    // The deactivation comes when the shrink ends.
    sequence.AppendInterval(kShrinkDelay + kShrinkDuration);
    for (const auto& part : brokenParts)
        if (part)
            sequence.Insert(kShrinkDelay,
                            platform::tween::Scale(tweens, part->transform(), kShrunkScale, kShrinkDuration));
    sequence.AppendCallback([this] { gameObject().SetActive(false); });
}

platform::Routine Hoop::IE_ExtraGravity() {
    while (gameObject().activeInHierarchy()) {
        // A force acts for one physics step only, so it is applied again on each fixed step until
        // the object goes inactive.
        for (const auto& part : brokenParts)
            if (part) part->AddForce({0.0f, -kExtraGravity, 0.0f});
        co_await platform::NextFixedStep{};
    }
}

}  // namespace VALMOR::StandSystems
