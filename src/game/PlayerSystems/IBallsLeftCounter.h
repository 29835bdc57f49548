#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace VALMOR::PlayerSystems {

// What the player character needs of the level's ball budget: word that it is exhausted. The ball
// budget derives from it and is bound in the level scope under this type.
class IBallsLeftCounter : public platform::Component {
public:
    platform::Event<> OnAllBallsLost;
};

}  // namespace VALMOR::PlayerSystems
