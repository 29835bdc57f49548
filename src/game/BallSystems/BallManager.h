#pragma once

#include "game/PlayerSystems/IBallManager.h"
#include "platform/events/Event.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Ref.h"

namespace platform {
class Scope;
}
namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}
namespace VALMOR::LevelServices {
class TargetingSystem;
}
namespace VALMOR::PlayerSystems {
class Player;
}

namespace VALMOR::BallSystems {

class Ball;

// The player character's ball hand: puts a new ball in the holder, throws it, and watches its flight
// until it has dropped clearly below the aim point or flown too long; then reports the end of the
// flight and, when the ball never got into a ring, a miss. A clear shot makes the next ball a
// fireball. On the character's template.
class BallManager final : public PlayerSystems::IBallManager {
public:
    // Must be set; not checked. Its visual's ball holder receives new balls, its parent thrown ones.
    platform::Ref<PlayerSystems::Player> player;
    // Seconds of game time before a discarded ball starts to vanish.
    float destroyBallDelay = 2.0f;

    // The flight ended without the ball getting into a ring; true for a fireball.

    // `container` instantiates the ball template, so that each ball gets its own injected references.
    void Construct(platform::Scope& container, LevelServices::TargetingSystem& targetingSystem,
                   const Core::ConfigAssets::SO_GameSettings& gameSettings);

    // A running miss tracking is stopped without an end of flight for its ball.
    void RespawnBall() override;
    // Tracking starts inside the call; nothing happens without a ball in the hand.
    void Throw(const platform::Vector3& dir, float speed) override;

    // The ball in the hand or the last one thrown; absent after a scored flight until the next respawn.
    Ball* CurrentBall() const { return _ball.get(); }

    // Untags `ball` and takes it out of play at once; after `delay` seconds of game time it stops
    // where it is, shrinks to nothing over half a second and is destroyed.
    static void DiscardBall(Ball& ball, float delay);

private:
    void SpawnBall(platform::Transform& holder);
    void SetNextBallAsFireBall() { _nextIsFireBall = true; }
    // One pass at once, then one after every physics step.
    platform::Routine IE_TrackBallMiss();
    void EndFlight(Ball& ball);
    // Scaled: slow motion stretches it. Inside a physics step, the step's own time.
    double GameTime() const;

    // The scope that injected this manager; it outlives the character.
    platform::Scope* container = nullptr;
    platform::Ref<LevelServices::TargetingSystem> _targetingSystem;
    const Core::ConfigAssets::SO_GameSettings* _gameSettings = nullptr;
    platform::Ref<Ball> _ball;
    bool _nextIsFireBall = false;
    platform::RoutineHandle _ballMissCoroutine;
};

}  // namespace VALMOR::BallSystems
