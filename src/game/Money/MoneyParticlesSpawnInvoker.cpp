/*
 * Listens to a ball's collisions and passes those with a money giver on to the particle spawner.
 */
#include "game/Money/MoneyParticlesSpawnInvoker.h"

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/Money/MoneyParticlesSpawner.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace VALMOR {

void MoneyParticlesSpawnInvoker::Construct(MoneyParticlesSpawner* spawner) {
    // A null spawner leaves the reference empty, which AtBallCollided checks at the time of a
    // contact.
    if (spawner) moneyParticlesSpawner = *spawner;
}

void MoneyParticlesSpawnInvoker::Awake() {
    if (!ball) {
        platform::Log::Error("MoneyParticlesSpawnInvoker has no ball");
        return;
    }
    ball->OnCollided.Subscribe(this,
                               [this](BallSystems::BallCollisionBehaviour* bcb) { AtBallCollided(bcb); });
}

void MoneyParticlesSpawnInvoker::AtBallCollided(const BallSystems::BallCollisionBehaviour* bcb) {
    // Tested before the spawner, so a ball without one warns just for contacts that would have
    // shown a burst.
    if (!bcb || !bcb->IsMoneyRewardGiver) return;
    if (!moneyParticlesSpawner) {
        platform::Log::Warning(
            "MoneyParticlesSpawner was not injected in the ball's MoneyParticlesSpawnInvoker!");
        return;
    }
    // The position is this component's own transform, not the point of contact.
    moneyParticlesSpawner->SpawnForHitAtPos(transform().position());
}

}  // namespace VALMOR
