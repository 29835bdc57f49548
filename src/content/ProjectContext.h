#pragma once

#include <memory>

#include "content/PlatformServices.h"
#include "platform/di/Scope.h"

namespace platform {
class Engine;
class EventSystem;
class TemplateLibrary;
}  // namespace platform

namespace VALMOR::Core {
struct DiagnosticKeys;
}
namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
}

namespace content {

// The project scope of a run. Installed the first time a scene with a scope of its own starts (the
// game scene, or a development scene), before that scene's scope, which takes it as parent; it
// lives until this goes, which must be before the engine. Its bindings, in order: the platform
// services as instances, the run's diagnostic keys setting as an asset, then the bootstrap
// installer's (on a persistent "ProjectContext" object, with the project object templates from the
// library and the starting scene's event system).
class ProjectContext {
public:
    // `library` must outlive this.
    ProjectContext(platform::Engine& engine, const platform::TemplateLibrary& library,
                   PlatformServices services,
                   std::shared_ptr<const VALMOR::Core::ConfigAssets::SO_BasicSettings> basicSettings,
                   std::shared_ptr<const VALMOR::Core::DiagnosticKeys> diagnosticKeys);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Installs and starts the scope once; later calls return it as it is.
    platform::Scope& Install(platform::EventSystem& eventSystem);
    // nullptr until installed.
    platform::Scope* scope() const { return scope_.get(); }

private:
    platform::Engine* engine_;
    const platform::TemplateLibrary* library_;
    PlatformServices services_;
    std::shared_ptr<const VALMOR::Core::ConfigAssets::SO_BasicSettings> basicSettings_;
    std::shared_ptr<const VALMOR::Core::DiagnosticKeys> diagnosticKeys_;
    std::unique_ptr<platform::Scope> scope_;
};

}  // namespace content
