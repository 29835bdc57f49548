#include "game/BallSystems/Ball.h"

#include <algorithm>
#include <optional>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/StandSystems/Ring.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::BallSystems {
namespace {

// World height at or below which a ball is out of play.
constexpr float kInteractionHeight = -1.0f;
constexpr float kMinDirectionLength = 1e-5f;
// Contacts up to this impulse (N*s) are silent; from kLoudHit on they play at full volume.
constexpr float kSilentHit = 0.2f;
constexpr float kLoudHit = 1.5f;
constexpr float kQuietestVolume = 0.2f;
// Grey level of the full glow.
constexpr float kGlowLevel = 0.8f;

const int EmissionColorID = platform::Material::PropertyToID("_EmissionColor");

std::optional<float> HitVolume(float force) {
    if (force >= kLoudHit) return 1.0f;
    if (force <= kSilentHit) return std::nullopt;
    return kQuietestVolume + (1.0f - kQuietestVolume) * force / kLoudHit;
}

}  // namespace

void Ball::Construct(Sound::SoundsPlayer* soundsPlayer) {
    this->soundsPlayer = soundsPlayer;
}

void Ball::Throw(const platform::Vector3& dir, float speed, const platform::Vector3& torque,
                 std::function<void()> onClearShot) {
    ToggleFireUpwards(false);
    rb->SetKinematic(false);
    rb->SetInterpolation(true);
    const float length = glm::length(dir);
    // The physics steps gravity before moving (semi-implicitly): launched half a step of gravity
    // early, the ball flies exactly on the parabola that the solver, the preview and the bot predict.
    const platform::Vector3 stepCorrection =
        -0.5f * engine().physics().gravity() * static_cast<float>(platform::Time::kFixedDeltaTime);
    rb->SetVelocity(length > kMinDirectionLength ? dir / length * speed + stepCorrection
                                                 : platform::Vector3(0.0f));
    rb->AddTorqueImpulse(torque);
    if (onClearShot) OnClearShotHappened.Subscribe(std::move(onClearShot));
}

void Ball::ToggleFireTrail(bool enable) {
    _isFireball = enable;
    if (!fireTrail) return;
    fireTrail->gameObject().SetActive(enable);
    if (enable) fireTrail->Play();
}

void Ball::ToggleFireUpwards(bool enable) {
    if (!fireUpwards) return;
    fireUpwards->gameObject().SetActive(enable);
    if (enable) fireUpwards->Play();
}

float Ball::RootHeight() const {
    if (rb && !rb->isKinematic()) return rb->position().y;
    return transform().position().y;
}

void Ball::FixedUpdate() {
    if (_belowInteractionHeight || RootHeight() > kInteractionHeight) return;
    _belowInteractionHeight = true;
    OnBelowInteractionHeight.Raise();
}

void Ball::OnCollisionEnter(const platform::Collision& collision) {
    if (_belowInteractionHeight) return;
    platform::GameObject& hit = collision.collider->gameObject();
    BallCollisionBehaviour* marker = hit.GetComponent<BallCollisionBehaviour>();
    OnCollided.Raise(marker);
    engine().haptics().Light();
    if (const std::optional<float> volume = HitVolume(glm::length(collision.impulse)); volume && soundsPlayer)
        soundsPlayer->PlayBallHit(*volume);
    if (marker) {
        if (marker->IsClearShotBreaker) _clearShot = false;
        if (marker->IsBallHitEffectInvoker) PlayHitIndication();
    }
    if (auto* ring = hit.GetComponent<StandSystems::Ring>()) ring->AtBallHitsWithImpulse(collision.impulse);
}

void Ball::PlayHitIndication() {
    const float half = hitIndicationHalfDuration;
    _hitEffectSeq.Kill();
    platform::Tweens& tweens = engine().tweens();
    auto setter = [this](float value) { SetIndication(value); };
    auto& rise = tweens.To(
        gameObject(), [this] { return _currentHitTweenValue; }, setter, 1.0f, half);
    rise.SetEase(platform::Ease::OutCubic);
    auto& fall = tweens.To(
        gameObject(), [] { return 1.0f; }, setter, 0.0f, half);
    fall.SetEase(platform::Ease::InCubic);
    platform::Sequence& sequence = tweens.CreateSequence(gameObject());
    sequence.Append(rise).Append(fall);
    _hitEffectSeq = sequence;
}

void Ball::SetIndication(float value) {
    _currentHitTweenValue = value;
    if (!ballRenderer) return;
    const float level = kGlowLevel * std::clamp(value, 0.0f, 1.0f);
    ballRenderer->material().SetColor(EmissionColorID, {level, level, level, 1.0f});
}

void Ball::AtGotInRing() {
    if (_gotInRing) return;
    _gotInRing = true;
    platform::Haptics& haptics = engine().haptics();
    if (_clearShot) {
        OnClearShotHappened.Raise();
        haptics.Success();
        if (soundsPlayer) soundsPlayer->PlayClearShot();
    } else {
        OnDirtyShotHappened.Raise();
        haptics.Medium();
        if (soundsPlayer) soundsPlayer->PlayDirtyShot();
    }
    if (removeIndicationWhenGotInRing) {
        _hitEffectSeq.Kill();
        SetIndication(0.0f);
    }
}

}  // namespace VALMOR::BallSystems
