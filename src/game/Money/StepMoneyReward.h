#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace VALMOR::BallSystems {
class Ball;
class BallCollisionBehaviour;
}  // namespace VALMOR::BallSystems

namespace VALMOR::Money {

// The coins of one throw: every contact with a money giver pays, a clear shot pays a bonus on top.
// The first score banks the sum, the first fall out of play forfeits it; either settles the throw, and
// nothing pays again until the next ball is watched. One per level.
class StepMoneyReward final : public platform::Component {
public:
    // Coins per contact with a money giver, repeated contacts with one object included.
    int hitReward = 25;
    // Coins added before a clear shot is banked.
    int clearShotReward = 200;

    // The running sum after each addition.
    platform::Event<int> OnMoneyChanged;
    // The sum of a scoring throw, 0 included.
    platform::Event<int> OnAddToAccount;
    // The sum of a throw that fell out of play, 0 included.
    platform::Event<int> OnLostMoney;

    // The sum carries over from an unsettled throw. The ball's handlers stay until the ball goes.
    void WatchBall(BallSystems::Ball& ball);

private:
    void AtBallCollided(const BallSystems::BallCollisionBehaviour* bcb);
    void AtClearShot();
    void AtBallInRing();
    void AtBallMissed();
    void AddHitReward();
    void AddClearShotReward();

    int _currentAmount = 0;
    bool _endWatch = false;
};

}  // namespace VALMOR::Money
