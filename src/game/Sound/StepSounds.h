#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::PlayerSystems {
class PlayerMovement;
}

namespace VALMOR::Sound {

class SoundsPlayer;

// The step change heard: the character's jump and landing, and the next step rising into view. One
// per level, in the level; without a sound player it does nothing.
class StepSounds final : public platform::Component {
public:
    void Construct(LevelServices::LevelStepsController& levelStepsController, SoundsPlayer* soundsPlayer);

protected:
    // The character is built by the level's boot, after injection.
    void Start() override;
    void OnDestroy() override;

private:
    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<SoundsPlayer> soundsPlayer;
    platform::Ref<PlayerSystems::PlayerMovement> _movement;
    platform::Subscription _rising;
    platform::Subscription _jump;
    platform::Subscription _landing;
};

}  // namespace VALMOR::Sound
