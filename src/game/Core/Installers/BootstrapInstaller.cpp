/*
 * Fills the project scope in one pass: InstallBindings hands four bindings to the private helpers
 * and makes the analytics manager and event system bindings itself. The settings come from a
 * shared asset and the event system is an object that already exists, while the rest are bound
 * from templates. Everything but the settings is marked eager.
 */
#include "game/Core/Installers/BootstrapInstaller.h"

#include "game/Core/AnalyticsManager.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"

namespace VALMOR::Core::Installers {

void BootstrapInstaller::InstallBindings(platform::Scope& scope) {
    platform::Log::Info("BootstrapInstaller is installing the project bindings.");
    BingBasicSettings(scope);
    BingGameManager(scope);
    BingSaveSystem(scope);
    BingLoadingScreen(scope);
    // The template pointers start as null and are dereferenced without a check, here and in the
    // helpers, so each must be assigned before the installer runs.
    scope.Bind<AnalyticsManager>().FromTemplate(*analyticsManager).Eager();
    scope.Bind<platform::EventSystem>().FromInstance(*eventSystem).Eager();
}

void BootstrapInstaller::BingBasicSettings(platform::Scope& scope) {
    scope.Bind<ConfigAssets::SO_BasicSettings>().FromAsset(soBasicSettings);
}

void BootstrapInstaller::BingGameManager(platform::Scope& scope) {
    scope.Bind<GameManager>().FromTemplate(*gameManager).Eager();
}

void BootstrapInstaller::BingSaveSystem(platform::Scope& scope) {
    scope.Bind<Save::SimpleSaver>().FromTemplate(*simpleSaver).Eager();
}

void BootstrapInstaller::BingLoadingScreen(platform::Scope& scope) {
    scope.Bind<UI::UI_LoadingScreen>().FromTemplate(*loadingScreen).Eager();
}

}  // namespace VALMOR::Core::Installers
