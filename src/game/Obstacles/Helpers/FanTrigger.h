#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace VALMOR::Obstacles::Helpers {

// The fan's wind: a volume that pushes every ball inside it, each physics step. The volume is a
// trigger collider on this object, where its reports arrive.
class FanTrigger final : public platform::Component {
public:
    // Serialised: world direction of the push (not turned with the fan); its length does not count.
    platform::Vector3 forceWorldDirection{0.0f};
    // Serialised, newtons.
    float force = 2.0f;

    void OnTriggerStay(platform::Collider& other) override;
};

}  // namespace VALMOR::Obstacles::Helpers
