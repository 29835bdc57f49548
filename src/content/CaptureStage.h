#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class Scope;
class Template;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}
namespace VALMOR::LevelServices {
class TargetingSystem;
}
namespace VALMOR::PlayerSystems {
class UserInput;
}

namespace content {

// The set of the recording scene: the character on its column with a stand `distance` metres ahead,
// its body parts given colliders and bodies so that it can go limp, the four capture helpers wired to
// it, and the timeline that plays them.
class CaptureStage final : public platform::Component {
public:
    float distance = 6.0f;
    const platform::Template* columnTemplate = nullptr;

    void Construct(platform::Scope& container,
                   const VALMOR::Core::ConfigAssets::SO_GameSettings& gameSettings,
                   VALMOR::LevelServices::TargetingSystem& targetingSystem,
                   VALMOR::PlayerSystems::UserInput& userInput);

protected:
    void Start() override;

private:
    void AddFloor();

    platform::Scope* container_ = nullptr;
    const VALMOR::Core::ConfigAssets::SO_GameSettings* gameSettings_ = nullptr;
    platform::Ref<VALMOR::LevelServices::TargetingSystem> targeting_;
    platform::Ref<VALMOR::PlayerSystems::UserInput> input_;
};

}  // namespace content
