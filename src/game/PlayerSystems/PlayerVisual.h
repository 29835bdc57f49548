#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::PlayerSystems {

// The place in the character's hand where new balls are put.
class PlayerVisual final : public platform::Component {
public:
    // Must be set; not checked. Its object's transform is the holder.
    platform::Ref<platform::GameObject> ballHolder;

    platform::Transform& BallHolderT() const { return ballHolder->transform(); }
};

}  // namespace VALMOR::PlayerSystems
