#pragma once

#include <functional>

#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
class ParticleSystem;
class Renderer;
class Rigidbody;
class SphereCollider;
}  // namespace platform

namespace VALMOR::Sound {
class SoundsPlayer;
}

namespace VALMOR::BallSystems {

class BallCollisionBehaviour;

// The thrown ball: keeps its shot state, answers every contact with a sound, a light pulse and
// maybe a glow, and records its score when a ring's core tells it so. Sits on the root of the ball
// template, tagged "Ball"; the core that rings detect is a direct child tagged "BallCore".
class Ball final : public platform::Component {
public:
    // Kinematic while held; Throw makes it dynamic.
    platform::Ref<platform::Rigidbody> rb;
    platform::Ref<platform::SphereCollider> mainSphereCollider;
    // Its own material instance carries the glow.
    platform::Ref<platform::Renderer> ballRenderer;
    // Shown while the ball is a fireball.
    platform::Ref<platform::ParticleSystem> fireTrail;
    // Shown on a fireball still in the hand.
    platform::Ref<platform::ParticleSystem> fireUpwards;
    // Seconds of each half of the glow (rise, then fall).
    float hitIndicationHalfDuration = 0.15f;
    bool removeIndicationWhenGotInRing = false;

    // Without a sound player the ball plays nothing and still pulses.
    void Construct(Sound::SoundsPlayer* soundsPlayer);

    platform::SphereCollider* MainSphereCollider() const { return mainSphereCollider.get(); }

    // The flags move one way in a ball's life (IsFireball is set at spawn and kept).
    // May still score and make close calls; the ball manager clears it when discarding the ball.
    bool ValidBall() const { return _validBall; }
    void SetValidBall(bool valid) { _validBall = valid; }
    // No clear-shot breaker touched yet.
    bool ClearShot() const { return _clearShot; }
    bool GotInRing() const { return _gotInRing; }
    bool IsFireball() const { return _isFireball; }
    // At world height -1 or lower: out of play.
    bool BallBelowInteractionHeight() const { return _belowInteractionHeight; }
    // World height of the root as the simulation has it: a flying ball's transform shows the drawn
    // pose, which lags a step behind.
    float RootHeight() const;

    // Every contact above the interaction height, with the marker of the object hit (null when it
    // has none). The pointer is valid during the raise only.
    platform::Event<BallCollisionBehaviour*> OnCollided;
    platform::Event<> OnClearShotHappened;
    platform::Event<> OnDirtyShotHappened;
    // Once, when the ball first reaches the interaction height.
    platform::Event<> OnBelowInteractionHeight;

    // Launches at `speed` along `dir` (zero velocity for a direction of length 1e-5 or less) with
    // `torque` as an angular impulse; `onClearShot` (may be empty) joins OnClearShotHappened.
    void Throw(const platform::Vector3& dir, float speed, const platform::Vector3& torque,
               std::function<void()> onClearShot = {});
    void ToggleFireTrail(bool enable);
    void ToggleFireUpwards(bool enable);
    // From a ring's core, before the ring is told: records a clear or a dirty shot, once per ball.
    void AtGotInRing();
    // The flight ended without a score: the ball falls out of play with its sound and fades away as
    // it goes. Only the look and the sound change; the body flies on as before.
    void ShowMiss();

    // Seconds a missed ball takes to fade out.
    float missFadeSeconds = 0.6f;

    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void PlayHitIndication();
    void SetIndication(float value);

    platform::Ref<Sound::SoundsPlayer> soundsPlayer;
    bool _validBall = true;
    bool _clearShot = true;
    bool _gotInRing = false;
    bool _isFireball = false;
    bool _belowInteractionHeight = false;
    platform::TweenHandle _hitEffectSeq;
    float _currentHitTweenValue = 0.0f;
    // Game time of the miss; below 0 while the ball has not missed.
    double _missedAt = -1.0;
};

}  // namespace VALMOR::BallSystems
