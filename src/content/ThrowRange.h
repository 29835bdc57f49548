#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Scope;
class Template;
}  // namespace platform
namespace VALMOR::BallSystems {
class Ball;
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

namespace content {

// The throwing practice of the development scene: the character on a column with one stand
// `distance` metres ahead; every ball, scored or not, is followed by the next.
class ThrowRange final : public platform::Component {
public:
    float distance = 6.0f;
    const platform::Template* columnTemplate = nullptr;

    void Construct(platform::Scope& container,
                   const VALMOR::Core::ConfigAssets::SO_GameSettings& gameSettings,
                   VALMOR::LevelServices::TargetingSystem& targetingSystem);

protected:
    void Start() override;

private:
    platform::Scope* container_ = nullptr;
    const VALMOR::Core::ConfigAssets::SO_GameSettings* gameSettings_ = nullptr;
    platform::Ref<VALMOR::LevelServices::TargetingSystem> targeting_;
    platform::Ref<VALMOR::PlayerSystems::Player> player_;
    platform::Ref<VALMOR::BallSystems::Ball> thrown_;
};

}  // namespace content
