#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameSession.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class GameSceneManager;
class LevelManager;
}  // namespace VALMOR::Core::GameScene
namespace VALMOR::Core::UI {
class UI_LoadingScreen;
}

namespace scenarios {

// The fixture content pack in tests/fixtures/content: three levels, or five with `fiveLevels`.
// Levels differ in their colours; only level 1 has background objects.
class FixtureContent {
public:
    static std::filesystem::path Directory();
    // Loads against `library` (which must hold the game's templates and outlive the pack); a content
    // problem fails the calling test through an exception carrying the report.
    static VALMOR::Core::ConfigAssets::ContentPack Load(
        const VALMOR::Core::ConfigAssets::ContentLibrary& library, bool fiveLevels = false);
};

// The game on the headless engine, as the program runs it: the game's own templates, a content pack
// and a data directory; frames of 1/60 s with the device clock driven from a fixed date.
class ScenarioGame {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `adjust` may change the loaded fixture pack before the session is made.
    explicit ScenarioGame(
        const std::filesystem::path& dataDirectory, bool fiveLevels = false,
        const std::function<VALMOR::Core::ConfigAssets::ContentPack(VALMOR::Core::ConfigAssets::ContentPack)>&
            adjust = {});
    // The shipped content in content/ instead, with the diagnostic keys as a headless run (true) or a
    // player's window (false) has them.
    struct Shipped {
        bool diagnosticKeys = true;
    };
    ScenarioGame(const std::filesystem::path& dataDirectory, Shipped shipped);

    content::GameSession& session() { return *session_; }
    platform::Engine& engine() { return session_->engine(); }
    const platform::TemplateLibrary& library() const { return library_; }

    // Loads the boot scene (or another) at once.
    void Start(int sceneBuildIndex);
    void Frames(int count);
    // Runs frames until `done` holds (checked before each frame); false if it never did in `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Boots and runs until the first level is loaded and the screen has faded out.
    bool BootToFirstLevel();
    // Runs until a level of `virtualIndex` other than `previous` is loaded and the screen has faded out.
    bool RunUntilLevelLoaded(int virtualIndex,
                             const platform::Ref<VALMOR::Core::GameScene::LevelManager>& previous = {});

    // nullptr before the game scene exists.
    VALMOR::Core::GameScene::GameSceneManager* sceneManager() const;
    // The current level's manager; nullptr while none is loaded.
    VALMOR::Core::GameScene::LevelManager* level() const;
    VALMOR::Core::UI::UI_LoadingScreen& loadingScreen() const;

    // The lines of analytics.jsonl so far.
    std::vector<std::string> JournalLines() const;

private:
    void Open(VALMOR::Core::ConfigAssets::ContentPack pack, bool diagnosticKeys);

    std::filesystem::path dataDirectory_;
    VALMOR::Core::ConfigAssets::ContentLibrary library_;
    std::unique_ptr<content::GameSession> session_;
};

}  // namespace scenarios
