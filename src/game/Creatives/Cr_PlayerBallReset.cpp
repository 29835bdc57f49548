#include "game/Creatives/Cr_PlayerBallReset.h"

#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Creatives {

void Cr_PlayerBallReset::Awake() {
    if (!player) {
        platform::Log::Error("Cr_PlayerBallReset: no player character is set; throws bring no new ball");
        return;
    }
    player->PlayerThrow().OnDoThrow.Subscribe(this, [this](platform::Vector3, float) { AtDoThrow(); });
}

void Cr_PlayerBallReset::AtDoThrow() {
    // Real time: a slow motion in the recording does not hold the next ball back.
    engine().tweens().DelayedCall(
        gameObject(), spawnDelay,
        [self = platform::Ref<Cr_PlayerBallReset>(*this)] {
            if (self && self->player) self->player->StartNewThrow(false);
        },
        true);
}

}  // namespace VALMOR::Creatives
