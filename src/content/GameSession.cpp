/*
 * Wires up one run of the game: construction builds the engine, the services, the content and the
 * project scope over them, then registers the scenes. Nothing is loaded until Start.
 */
#include "content/GameSession.h"

#include <memory>
#include <utility>

#include "content/Scenes.h"
#include "game/Core/DiagnosticKeys.h"
#include "platform/scene/SceneManager.h"

namespace content {

namespace {
constexpr const char* kPrefsFile = "prefs.json";
}

// Members are built in the header's order, so pack_ is filled before project_ reads it; the
// moved-from `pack` must not be read here.
GameSession::GameSession(const Options& options, const platform::TemplateLibrary& library,
                         VALMOR::Core::ConfigAssets::ContentPack pack)
    : engine_(platform::EngineOptions{options.seed}),
      journal_(options.dataDirectory),
      publisher_(journal_, engine_),
      analytics_(journal_),
      social_(journal_),
      prefs_(options.dataDirectory / kPrefsFile),
      prefsWriter_(engine_, prefs_),
      pack_(std::move(pack)),
      project_(engine_, library, PlatformServices{prefs_, publisher_, analytics_, social_},
               pack_.BasicSettings,
               std::make_shared<const VALMOR::Core::DiagnosticKeys>(
                   VALMOR::Core::DiagnosticKeys{options.diagnosticKeys})) {
    RegisterScenes(engine_.scenes(), project_, PlatformServices{prefs_, publisher_, analytics_, social_},
                   pack_);
}

GameSession::~GameSession() = default;

void GameSession::Start(int sceneBuildIndex) {
    engine_.scenes().LoadScene(sceneBuildIndex);
}

void GameSession::FlushStore() {
    if (prefs_.IsDirty()) prefs_.Save();
    // Runs even when nothing is dirty, since an earlier save may not have reached the disk.
    prefs_.Flush();
}

}  // namespace content
