/*
 * Turns physics callbacks into the ball's shot state, sounds, haptics and glow. Throw releases the
 * held body; from then on OnCollisionEnter can spoil the clear shot, AtGotInRing settles the
 * result from that flag, and FixedUpdate ends contact handling once the ball is low enough. Update
 * runs the fade that ShowMiss starts. The score and height flags are latches, so a second ring
 * cannot record the shot again. Sound player, particles and renderer are optional and checked at
 * use; the rigidbody must be set before Throw.
 */
#include "game/BallSystems/Ball.h"

#include <algorithm>
#include <optional>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/StandSystems/Ring.h"
#include "platform/camera/CameraShake.h"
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
// Launch speeds (m/s) of the gentlest and the hardest throws the levels ask for: the whoosh's range.
constexpr float kGentleThrowSpeed = 4.5f;
constexpr float kHardThrowSpeed = 10.0f;

const int EmissionColorID = platform::Material::PropertyToID("_EmissionColor");
const int BaseColorID = platform::Material::PropertyToID("_BaseColor");

// Empty means no sound at all. The ramp starts from zero impulse, not from kSilentHit, so the
// softest audible hit is about 0.31; an impulse of 0.75 gives 0.2 + 0.8 * 0.75 / 1.5 = 0.6.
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
    // The body must be dynamic before it gets its velocity and torque, since a kinematic body does
    // not respond to them.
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
    // Maps the speed to a 0 to 1 strength: 4.5 gives 0, 7.25 gives 0.5 and 10 gives 1. Speeds
    // outside the range are passed on unclamped.
    if (soundsPlayer)
        soundsPlayer->PlayThrow((speed - kGentleThrowSpeed) / (kHardThrowSpeed - kGentleThrowSpeed));
    // A fireball flares as it leaves the hand.
    if (_isFireball && fireTrail) fireTrail->Play();
}

void Ball::ToggleFireTrail(bool enable) {
    // Set before the particle check, so a ball without a trail still counts as a fireball.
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
    // Latched before the raise, so listeners already see the ball as out of play and the event
    // cannot repeat.
    _belowInteractionHeight = true;
    OnBelowInteractionHeight.Raise();
}

void Ball::OnCollisionEnter(const platform::Collision& collision) {
    if (_belowInteractionHeight) return;
    platform::GameObject& hit = collision.collider->gameObject();
    BallCollisionBehaviour* marker = hit.GetComponent<BallCollisionBehaviour>();
    // Listeners run before this contact changes the ball, so during the raise ClearShot still has
    // its value from before the hit.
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

void Ball::ShowMiss() {
    // The first miss fixes the start of the fade; a repeated call neither restarts it nor replays
    // the sound.
    if (_missedAt >= 0.0) return;
    _missedAt = engine().time().time;
    if (soundsPlayer) soundsPlayer->PlayBallFell();
}

void Ball::Update() {
    if (_missedAt < 0.0 || !ballRenderer) return;
    const double since = engine().time().time - _missedAt;
    // The alpha left falls linearly: with a fade of 0.6 s, 0.15 s after the miss leaves 0.75. A
    // fade time of zero or less hides the ball at once and avoids the division.
    const float left = missFadeSeconds > 0.0f
                           ? std::clamp(1.0f - static_cast<float>(since) / missFadeSeconds, 0.0f, 1.0f)
                           : 0.0f;
    platform::Material& material = ballRenderer->material();
    if (!material.HasColor(BaseColorID)) return;
    const platform::Color color = material.GetColor(BaseColorID);
    // Skips the write once the alpha has settled, as this runs every frame after the miss.
    if (color.a != left) material.SetColor(BaseColorID, color.WithAlpha(left));
    if (fireTrail && left <= 0.0f && fireTrail->isPlaying()) fireTrail->Stop();
}

void Ball::PlayHitIndication() {
    const float half = hitIndicationHalfDuration;
    // A hit during a running glow replaces it; otherwise two sequences would write the same value.
    _hitEffectSeq.Kill();
    platform::Tweens& tweens = engine().tweens();
    auto setter = [this](float value) { SetIndication(value); };
    // The rise starts from the current glow, so a repeated hit brightens from there instead of
    // dropping to black first. With the default half of 0.15 s the whole pulse takes 0.3 s.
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
    // Stored even without a renderer, because the next rise reads its start from here. A value of
    // 0.5 gives a grey level of 0.4.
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
        if (auto* shake = engine().FindObjectOfType<platform::CameraShake>()) shake->Kick(1.0f);
    } else {
        OnDirtyShotHappened.Raise();
        haptics.Medium();
        if (soundsPlayer) soundsPlayer->PlayDirtyShot();
    }
    if (removeIndicationWhenGotInRing) {
        // The sequence has to go first, or its next update would light the ball again after the
        // reset.
        _hitEffectSeq.Kill();
        SetIndication(0.0f);
    }
}

}  // namespace VALMOR::BallSystems
