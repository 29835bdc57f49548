#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::BallSystems {
class Ball;
class BallCollisionBehaviour;
}  // namespace VALMOR::BallSystems

namespace VALMOR {

class MoneyParticlesSpawner;

// On the ball's template: every contact with a money giver shows a coin burst where the ball is,
// whether or not the throw still pays.
class MoneyParticlesSpawnInvoker final : public platform::Component {
public:
    platform::Ref<BallSystems::Ball> ball;

    // Bound in the level scope; a ball made outside one has none, and its contacts only warn.
    void Construct(MoneyParticlesSpawner* spawner);

protected:
    void Awake() override;

private:
    void AtBallCollided(const BallSystems::BallCollisionBehaviour* bcb);

    platform::Ref<MoneyParticlesSpawner> moneyParticlesSpawner;
};

}  // namespace VALMOR
