#pragma once

#include "platform/scene/Component.h"

namespace VALMOR::PlayerSystems {

// What the player character needs of the level's camera controller: following a thrown ball toward
// the ring, and letting it go when the flight ends. The camera controller derives from it and is
// bound in the level scope under this type.
class ICamerasController : public platform::Component {
public:
    virtual void StartTrackingTarget() = 0;
    // Stops tracking, at once with `noDelay`, unless a stop has begun already.
    virtual void StopTrackingIfNotStoppedBefore(bool noDelay) = 0;
};

}  // namespace VALMOR::PlayerSystems
