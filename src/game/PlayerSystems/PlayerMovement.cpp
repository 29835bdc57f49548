/*
 * Moves the character's body with tweens, for the flight between columns and for the finishing
 * turn. A jump runs as a chain: the clip starts, its callback starts the flight, and the flight's
 * completion raises OnEndingJump.
 */
#include "game/PlayerSystems/PlayerMovement.h"

#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/TransformTweens.h"

namespace VALMOR::PlayerSystems {

namespace {
constexpr float kJumpPower = 2.0f;
constexpr int kJumpHops = 1;
const platform::Vector3 kFinishEuler{0.0f, 45.0f, 0.0f};
constexpr float kFinishTurnDuration = 1.0f;
}  // namespace

void PlayerMovement::JumpToColumn(platform::GameObject& column, float totalDuration) {
    OnStartingJump.Raise();
    // Read now, so the flight heads for where the column stood at the call, even if it moves
    // before take-off.
    const platform::Vector3 endPosition = column.transform().position();
    PlayerAnimations& animations = player->PlayerAnimations();
    const float inAirDuration = animations.GetJumpInAirDuration(totalDuration);
    animations.PlayJump(totalDuration, [this, endPosition, inAirDuration] {
        platform::tween::Jump(engine().tweens(), transform(), endPosition, kJumpPower, kJumpHops,
                              inAirDuration)
            .OnComplete([this] { OnEndingJump.Raise(); });
    });
}

void PlayerMovement::ToFinishSetup() {
    platform::tween::LocalRotate(engine().tweens(), transform(), kFinishEuler, kFinishTurnDuration);
}

}  // namespace VALMOR::PlayerSystems
