#pragma once

namespace platform {
class Engine;
class EventSystem;
class ScopeContext;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}
namespace VALMOR::Core::Installers {
class GameSettingsInstaller;
class ThrowSceneContextInstaller;
}  // namespace VALMOR::Core::Installers
namespace VALMOR::PlayerSystems {
class UserInput;
}
namespace VALMOR::Sound {
class SoundsPlayerInstaller;
}

namespace content {

class ProjectContext;

// The scope a scene for throwing outside the levels has (the practice range, the capture stage): a
// targeting system and the touch input, the game settings, a light and the sounds player. Made at
// the start of the scene's build; Finish installs it once the scene's own objects are there.
class ThrowingScope {
public:
    ThrowingScope(platform::Engine& engine, const VALMOR::Core::ConfigAssets::ContentPack& pack);

    // Adds the installers, injects the scene through the project and lets the input take fingers.
    void Finish(ProjectContext& project, platform::EventSystem& eventSystem);

private:
    platform::ScopeContext* context_;
    VALMOR::Core::Installers::ThrowSceneContextInstaller* installer_;
    VALMOR::Core::Installers::GameSettingsInstaller* settingsInstaller_;
    VALMOR::Sound::SoundsPlayerInstaller* soundsInstaller_;
    VALMOR::PlayerSystems::UserInput* input_;
};

}  // namespace content
