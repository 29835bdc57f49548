#pragma once

#include <memory>

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace platform {
class EventSystem;
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
}

namespace VALMOR::Core::Installers {

// The project scope's bindings: the basic settings, and the objects that live for the whole run
// (game manager, save store, loading screen, analytics manager) made eagerly from their templates,
// and the UI event system.
class BootstrapInstaller final : public platform::Installer {
public:
    std::shared_ptr<const ConfigAssets::SO_BasicSettings> soBasicSettings;
    const platform::Template* gameManager = nullptr;
    const platform::Template* simpleSaver = nullptr;
    const platform::Template* loadingScreen = nullptr;
    const platform::Template* analyticsManager = nullptr;
    platform::Ref<platform::EventSystem> eventSystem;

    void InstallBindings(platform::Scope& scope) override;

private:
    void BingBasicSettings(platform::Scope& scope);
    void BingGameManager(platform::Scope& scope);
    void BingSaveSystem(platform::Scope& scope);
    void BingLoadingScreen(platform::Scope& scope);
};

}  // namespace VALMOR::Core::Installers
