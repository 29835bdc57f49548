#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::StandSystems {
class Ring;
}

namespace VALMOR::BallSystems {

// The trigger volume in a ring's opening: a ball's core entering it scores. The ball records its
// shot first, so its own listeners have run before the ring's.
class BallCoreTrigger final : public platform::Component {
public:
    platform::Ref<StandSystems::Ring> ring;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace VALMOR::BallSystems
