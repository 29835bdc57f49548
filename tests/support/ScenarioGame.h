#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/GameHarness.h"
#include "platform/scene/Ref.h"

namespace platform {
class Scope;
}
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
    // A content problem fails the calling test through an exception carrying the report.
    static std::unique_ptr<harness::GameContent> Load(bool fiveLevels = false);
};

// The game on the headless engine as the program runs it (GameHarness) over the fixture content or
// the shipped one, on the engine's default screen, in `dataDirectory`.
class ScenarioGame {
public:
    static constexpr double kFrameSeconds = harness::GameHarness::kFrameSeconds;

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

    content::GameSession& session() { return harness_->session(); }
    platform::Engine& engine() { return harness_->engine(); }
    const platform::TemplateLibrary& library() const { return content_->library(); }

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
    // The scope the current level injects its objects from; throws while no level is loaded.
    platform::Scope& levelScope() const;
    VALMOR::Core::UI::UI_LoadingScreen& loadingScreen() const;

    // The lines of analytics.jsonl so far.
    std::vector<std::string> JournalLines() const;

private:
    std::filesystem::path dataDirectory_;
    std::unique_ptr<harness::GameContent> content_;
    std::unique_ptr<harness::GameHarness> harness_;
};

}  // namespace scenarios
