/*
 * Keeps a running coin sum for a throw, driven by the ball's events, and reports it through three
 * events of its own. Hits and the clear-shot bonus add to the sum; a score or a miss closes the
 * throw through a shared flag, after which further ball events are ignored until WatchBall clears
 * it.
 */
#include "game/Money/StepMoneyReward.h"

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"

namespace VALMOR::Money {

void StepMoneyReward::WatchBall(BallSystems::Ball& ball) {
    ball.OnCollided.Subscribe(this,
                              [this](BallSystems::BallCollisionBehaviour* bcb) { AtBallCollided(bcb); });
    ball.OnClearShotHappened.Subscribe(this, [this] { AtClearShot(); });
    ball.OnDirtyShotHappened.Subscribe(this, [this] { AtBallInRing(); });
    ball.OnBelowInteractionHeight.Subscribe(this, [this] { AtBallMissed(); });
    _endWatch = false;
}

void StepMoneyReward::AtBallCollided(const BallSystems::BallCollisionBehaviour* bcb) {
    if (_endWatch || !bcb || !bcb->IsMoneyRewardGiver) return;
    AddHitReward();
}

void StepMoneyReward::AtClearShot() {
    if (_endWatch) return;
    AddClearShotReward();
    // The bonus goes in first, since banking closes the throw: two hits and a clear shot bank 25 +
    // 25 + 200 = 250.
    AtBallInRing();
}

void StepMoneyReward::AtBallInRing() {
    if (_endWatch) return;
    _endWatch = true;
    OnAddToAccount.Raise(_currentAmount);
    // The reset is not announced through OnMoneyChanged; listeners there last heard the full sum.
    _currentAmount = 0;
}

void StepMoneyReward::AtBallMissed() {
    if (_endWatch) return;
    _endWatch = true;
    // Nothing of it ever reached the balance, so there is nothing to take back.
    OnLostMoney.Raise(_currentAmount);
    _currentAmount = 0;
}

void StepMoneyReward::AddHitReward() {
    _currentAmount += hitReward;
    OnMoneyChanged.Raise(_currentAmount);
}

void StepMoneyReward::AddClearShotReward() {
    _currentAmount += clearShotReward;
    OnMoneyChanged.Raise(_currentAmount);
}

}  // namespace VALMOR::Money
