#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
}

namespace VALMOR {

// Starts an animation by its trigger, for a button, an animation event or a timeline to call.
class AnimationStarter final : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    std::string TriggerName = "Start";

    void StartAnimation();
};

}  // namespace VALMOR
