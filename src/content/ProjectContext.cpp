/*
 * Builds the dependency scope that the whole run shares. The constructor only stores its
 * arguments; Install creates a persistent object for the installer, fills the installer's fields,
 * binds the services, lets the installer add its own bindings and starts the scope. The finished
 * scope stays in scope_, which also records that the work is done.
 */
#include "content/ProjectContext.h"

#include "content/TemplateNames.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/DiagnosticKeys.h"
#include "game/Core/Installers/BootstrapInstaller.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/EventSystem.h"

namespace content {

ProjectContext::ProjectContext(
    platform::Engine& engine, const platform::TemplateLibrary& library, PlatformServices services,
    std::shared_ptr<const VALMOR::Core::ConfigAssets::SO_BasicSettings> basicSettings,
    std::shared_ptr<const VALMOR::Core::DiagnosticKeys> diagnosticKeys)
    : engine_(&engine),
      library_(&library),
      services_(services),
      basicSettings_(std::move(basicSettings)),
      diagnosticKeys_(std::move(diagnosticKeys)) {}

ProjectContext::~ProjectContext() = default;

platform::Scope& ProjectContext::Install(platform::EventSystem& eventSystem) {
    // A repeated call leaves here, so its event system goes unused and the installer keeps the one
    // from the first call.
    if (scope_) return *scope_;
    platform::GameObject& context = engine_->CreateObject("ProjectContext");
    context.DontDestroyOnLoad();
    auto& installer = context.AddComponent<VALMOR::Core::Installers::BootstrapInstaller>();
    installer.soBasicSettings = basicSettings_;
    // The installer receives the addresses of the library's own templates, which is why the
    // library has to outlive this object.
    installer.gameManager = &library_->Get(TemplateNames::kGameManager);
    installer.simpleSaver = &library_->Get(TemplateNames::kSimpleSaver);
    installer.loadingScreen = &library_->Get(TemplateNames::kLoadingScreen);
    installer.analyticsManager = &library_->Get(TemplateNames::kAnalyticsManager);
    installer.eventSystem = eventSystem;

    scope_ = std::make_unique<platform::Scope>(*engine_, "Project");
    scope_->Bind<platform::PrefsStore>().FromInstance(services_.prefs);
    scope_->Bind<platform::PublisherSdk>().FromInstance(services_.publisher);
    scope_->Bind<platform::AnalyticsSdk>().FromInstance(services_.analytics);
    scope_->Bind<platform::SocialSdk>().FromInstance(services_.social);
    scope_->Bind<VALMOR::Core::DiagnosticKeys>().FromAsset(diagnosticKeys_);
    // Called directly, once the installer's fields are set and the services bound; Start comes
    // last, when the scope holds its full set of bindings.
    installer.InstallBindings(*scope_);
    scope_->Start();
    return *scope_;
}

}  // namespace content
