/*
 * Runs the game for scenario tests by joining a content pack to a headless harness and passing
 * calls on to it. Content comes either from the fixture directory through a file reader or from
 * the harness's default. After a boot, the lookups for the level, its scope and the loading screen
 * go to the live engine and session on each call, so they follow level changes. The journal is
 * read back from the data directory.
 */
#include "support/ScenarioGame.h"

#include <fstream>
#include <stdexcept>

#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/sdk/SdkJournal.h"

namespace scenarios {

std::filesystem::path FixtureContent::Directory() {
    // The fixtures sit beside the content directory: /src/content leads to
    // /src/tests/fixtures/content.
    return std::filesystem::path(HOOPS_SOURCE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "content";
}

std::unique_ptr<harness::GameContent> FixtureContent::Load(bool fiveLevels) {
    using VALMOR::Core::ConfigAssets::ContentLoader;
    const std::filesystem::path dir = Directory();
    // The reader holds `dir` by reference, so it may only be called while Load runs.
    const ContentLoader::FileReader reader =
        [&dir, fiveLevels](const std::string& path) -> std::optional<std::string> {
        // Only the basic settings differ between the two packs; with `fiveLevels` their path is
        // redirected to another file, and each other path is read as asked.
        const std::string file =
            fiveLevels && path == ContentLoader::kBasicSettingsFile ? "basic_settings_five.json" : path;
        std::ifstream in(dir / file, std::ios::binary);
        // A file that can't be opened is reported as absent, not as empty text.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return std::make_unique<harness::GameContent>(reader);
}

// `content_` is declared before `harness_`, so it exists when the harness is built on it and is
// destroyed after it. Keep that order.
ScenarioGame::ScenarioGame(
    const std::filesystem::path& dataDirectory, bool fiveLevels,
    const std::function<VALMOR::Core::ConfigAssets::ContentPack(VALMOR::Core::ConfigAssets::ContentPack)>&
        adjust)
    : dataDirectory_(dataDirectory),
      content_(FixtureContent::Load(fiveLevels)),
      harness_(std::make_unique<harness::GameHarness>(
          *content_, harness::GameHarness::Options{.dataDirectory = dataDirectory,
                                                   .width = std::nullopt,
                                                   .height = std::nullopt,
                                                   .adjust = adjust})) {}

ScenarioGame::ScenarioGame(const std::filesystem::path& dataDirectory, Shipped shipped)
    : dataDirectory_(dataDirectory),
      content_(std::make_unique<harness::GameContent>()),
      harness_(std::make_unique<harness::GameHarness>(
          *content_, harness::GameHarness::Options{.dataDirectory = dataDirectory,
                                                   .width = std::nullopt,
                                                   .height = std::nullopt,
                                                   .diagnosticKeys = shipped.diagnosticKeys})) {}

void ScenarioGame::Start(int sceneBuildIndex) {
    harness_->Start(sceneBuildIndex);
}

void ScenarioGame::Frames(int count) {
    harness_->Frames(count);
}

bool ScenarioGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    return harness_->RunUntil(done, maxFrames);
}

bool ScenarioGame::BootToFirstLevel() {
    return harness_->BootToFirstLevel();
}

bool ScenarioGame::RunUntilLevelLoaded(int virtualIndex,
                                       const platform::Ref<VALMOR::Core::GameScene::LevelManager>& previous) {
    // `previous` is captured by value, so the predicate keeps its own Ref while frames run and
    // levels are replaced.
    return RunUntil([this, virtualIndex, previous] {
        VALMOR::Core::GameScene::LevelManager* current = level();
        // Compared by identity, not address: a new manager may reuse a destroyed one's memory.
        return current && !(platform::Ref<VALMOR::Core::GameScene::LevelManager>(current) == previous) &&
               current->LevelIndex() == virtualIndex && loadingScreen().IsFullyFadeOut();
    });
}

VALMOR::Core::GameScene::GameSceneManager* ScenarioGame::sceneManager() const {
    return harness_->engine().FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
}

VALMOR::Core::GameScene::LevelManager* ScenarioGame::level() const {
    return harness_->level();
}

platform::Scope& ScenarioGame::levelScope() const {
    VALMOR::Core::GameScene::LevelManager* current = level();
    // Before a boot, or between levels, there is no scope to return, so this throws instead of
    // dereferencing null.
    if (!current) throw std::logic_error("no level is loaded");
    return *current->gameObject().GetComponent<platform::ScopeContext>()->scope();
}

VALMOR::Core::UI::UI_LoadingScreen& ScenarioGame::loadingScreen() const {
    return harness_->session().project().scope()->Resolve<VALMOR::Core::UI::UI_LoadingScreen>();
}

std::vector<std::string> ScenarioGame::JournalLines() const {
    std::vector<std::string> lines;
    // The file is opened afresh on each call, so lines added since the last call show up; a
    // missing file gives an empty list.
    std::ifstream in(dataDirectory_ / platform::SdkJournal::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace scenarios
