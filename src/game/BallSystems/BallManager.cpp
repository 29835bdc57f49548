/*
 * Runs the cycle of a ball from holder to removal. RespawnBall fills the hand, Throw releases the
 * ball and starts a routine that checks its height after each physics step, and EndFlight reports
 * the result. A scored ball is discarded right there, while a missed one stays current until the
 * next respawn discards it. The fireball flag links the cycles: a clear shot sets it and the
 * following spawn uses it up.
 */
#include "game/BallSystems/BallManager.h"

#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerVisual.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/TransformTweens.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::BallSystems {

namespace {
// Game seconds after which a flight ends whatever the ball did.
constexpr double kMaxFlightSeconds = 7.0;
// Metres below the aim point's height at the throw at which a ball that rose above it is done.
constexpr float kMissDepth = 2.0f;
constexpr float kShrinkSeconds = 0.5f;
}  // namespace

void BallManager::Construct(platform::Scope& container_, LevelServices::TargetingSystem& targetingSystem,
                            const Core::ConfigAssets::SO_GameSettings& gameSettings) {
    container = &container_;
    _targetingSystem = targetingSystem;
    _gameSettings = &gameSettings;
}

void BallManager::RespawnBall() {
    if (Ball* old = _ball.get()) DiscardBall(*old, destroyBallDelay);
    // The routine looks up the current ball on each pass, so left running it would go on to judge
    // the new ball by the old throw's time and heights.
    StopRoutine(_ballMissCoroutine);
    _ballMissCoroutine = {};
    SpawnBall(player->PlayerVisual().BallHolderT());
    // Cleared only after SpawnBall has read it, so one clear shot gives one fireball.
    _nextIsFireBall = false;
    if (Ball* ball = _ball.get()) _targetingSystem->SetBall(ball->transform());
}

void BallManager::SpawnBall(platform::Transform& holder) {
    // Emptied first, so a failed spawn leaves no ball in the hand rather than the discarded one.
    _ball = {};
    if (!_gameSettings->BallPrefab) {
        platform::Log::Error("BallManager: no BallPrefab in the game settings");
        return;
    }
    platform::GameObject& root = container->Instantiate(*_gameSettings->BallPrefab, holder.position(),
                                                        platform::math::Identity(), &holder);
    Ball* ball = root.GetComponent<Ball>();
    if (!ball) {
        platform::Log::Error("BallManager: BallPrefab has no Ball on its root");
        return;
    }
    // Assigned before OnBallRespawned, so listeners find the new ball through CurrentBall.
    _ball = *ball;
    root.transform().SetLocalPositionAndRotation(platform::Vector3(0.0f), platform::math::Identity());
    ball->ToggleFireTrail(_nextIsFireBall);
    ball->ToggleFireUpwards(_nextIsFireBall);
    OnBallRespawned.Raise(*ball);
}

void BallManager::Throw(const platform::Vector3& dir, float speed) {
    Ball* ball = _ball.get();
    if (!ball) {
        platform::Log::Warning("BallManager: no ball to throw");
        return;
    }
    // Out of the holder, the ball no longer follows the character's movements.
    ball->transform().SetParent(player->transform().parent(), true);
    ball->Throw(dir, speed, _gameSettings->BallThrowTorqueForce, [this] { SetNextBallAsFireBall(); });
    OnBallWasThrown.Raise(*ball);
    // Started after OnBallWasThrown, so listeners hear of the throw before any end of its flight.
    _ballMissCoroutine = StartRoutine(IE_TrackBallMiss());
}

platform::Routine BallManager::IE_TrackBallMiss() {
    const platform::NextFixedStep wait;
    const double startedTrackingTime = GameTime();
    bool aboveTarget = false;
    // Fixed at the throw, while the rise test below follows the current target. With a target at
    // 3.0 the miss height is 1.0: a ball that peaks at 3.4 ends on falling to 1.0, but one that
    // peaks at 2.9 ends only after seven seconds.
    const float missHeight = _targetingSystem->TargetPos().y - kMissDepth;
    while (true) {
        Ball* ball = _ball.get();
        // Gone with the level; a respawn stops this routine before it discards the ball.
        if (!ball) co_return;
        const float height = ball->RootHeight();
        if (height > _targetingSystem->TargetPos().y) aboveTarget = true;
        const double elapsed = GameTime() - startedTrackingTime;
        const bool ended = elapsed > kMaxFlightSeconds || (aboveTarget && height <= missHeight);
        if (ended) {
            EndFlight(*ball);
            co_return;
        }
        co_await wait;
    }
}

void BallManager::EndFlight(Ball& ball) {
    OnBallEndedFlight.Raise();
    if (!ball.GotInRing()) {
        // The budget hears of the miss first: a loss it announces stops the character before the new
        // throw is prepared.
        ball.ShowMiss();
        OnBallMissed.Raise(ball.IsFireball());
        player->StartNewThrow(false);
    } else {
        DiscardBall(ball, destroyBallDelay);
        // Forgotten here so that the next respawn does not discard the same ball a second time.
        _ball = {};
    }
}

void BallManager::DiscardBall(Ball& ball, float delay) {
    ball.gameObject().SetTag("Untagged");
    // Ends scoring and close calls at once, although the body keeps moving through the delay.
    ball.SetValidBall(false);
    platform::Tweens& tweens = ball.engine().tweens();
    platform::Sequence& sequence = tweens.CreateSequence(ball.gameObject());
    sequence.AppendInterval(delay);
    // Made kinematic before the shrink, so physics no longer moves the ball while it scales. With
    // a delay of 2 s it stops at 2 s and is destroyed at 2.5 s.
    sequence.AppendCallback([&ball] {
        if (platform::Rigidbody* body = ball.rb.get()) body->SetKinematic(true);
    });
    sequence.Append(platform::tween::Scale(tweens, ball.transform(), 0.0f, kShrinkSeconds));
    sequence.AppendCallback([&ball] { ball.engine().Destroy(ball.gameObject()); });
}

double BallManager::GameTime() const {
    const platform::Time& time = engine().time();
    return time.inFixedStep ? time.fixedTime : time.time;
}

}  // namespace VALMOR::BallSystems
