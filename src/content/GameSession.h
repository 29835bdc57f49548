#pragma once

#include <cstdint>
#include <filesystem>

#include "content/ProjectContext.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkJournal.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/PrefsFrameWriter.h"
#include "platform/store/PrefsStore.h"

namespace platform {
class TemplateLibrary;
}

namespace content {

// One run of the game: the engine, the platform services that stand for the device's (the key-value
// store in prefs.json and the SDKs writing analytics.jsonl, both in the data directory), the project
// scope, and the scenes over the loaded content. The program makes one; scenario tests make as many
// as they like, one after another on the same data directory to play a restart of the program.
class GameSession {
public:
    struct Options {
        // Where prefs.json and analytics.jsonl live; must exist or be creatable.
        std::filesystem::path dataDirectory;
        std::uint32_t seed = 1;
        // Whether the diagnostic keys act (VALMOR::Core::DiagnosticKeys): kept by headless runs and
        // tests, off in a player's window unless asked for.
        bool diagnosticKeys = true;
    };

    // `library` is the one `pack` was loaded against; it must outlive this.
    GameSession(const Options& options, const platform::TemplateLibrary& library,
                VALMOR::Core::ConfigAssets::ContentPack pack);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads a scene at once (the boot scene for a normal start); frames are up to the caller.
    void Start(int sceneBuildIndex);
    // Writes the store if the run changed it without a save of its own (the try counter): what the
    // device's store does when the app ends. Returns once it is on the disk.
    void FlushStore();

    platform::Engine& engine() { return engine_; }
    platform::PrefsStore& prefs() { return prefs_; }
    ProjectContext& project() { return project_; }
    const VALMOR::Core::ConfigAssets::ContentPack& pack() const { return pack_; }

private:
    // Declaration order is teardown order reversed: the project scope goes first, the engine last.
    platform::Engine engine_;
    platform::SdkJournal journal_;
    platform::PublisherSdk publisher_;
    platform::AnalyticsSdk analytics_;
    platform::SocialSdk social_;
    platform::PrefsStore prefs_;
    platform::PrefsFrameWriter prefsWriter_;  // the saves of a frame are written as it ends
    VALMOR::Core::ConfigAssets::ContentPack pack_;
    ProjectContext project_;
};

}  // namespace content
