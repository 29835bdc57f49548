/*
 * Runs the game headless for tests, on the fixture pack or the shipped content, and steps it frame
 * by frame until a wanted state is reached. Both constructors register the templates, load a pack
 * against the library and pass it to Open, which makes the session and starts its driven clock.
 * Start then loads a scene, and the waiting helpers step frames through RunUntil, with conditions
 * that look up the current level and loading screen afresh each time.
 */
#include "scenarios/ScenarioGame.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/di/Scope.h"
#include "platform/sdk/SdkJournal.h"

namespace scenarios {

namespace {
// The date the headless program starts at, 2026-01-01 00:00:00 UTC.
constexpr std::chrono::sys_seconds kEpoch{std::chrono::seconds{1767225600}};
}  // namespace

// The path is taken from the content folder's parent: /src/content gives
// /src/tests/fixtures/content. The macro must not end in a slash, as parent_path would then strip
// only the slash.
std::filesystem::path FixtureContent::Directory() {
    return std::filesystem::path(HOOPS_SOURCE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "content";
}

VALMOR::Core::ConfigAssets::ContentPack FixtureContent::Load(
    const VALMOR::Core::ConfigAssets::ContentLibrary& library, bool fiveLevels) {
    using VALMOR::Core::ConfigAssets::ContentLoader;
    const std::filesystem::path dir = Directory();
    const ContentLoader::FileReader reader =
        [&dir, fiveLevels](const std::string& path) -> std::optional<std::string> {
        // Only the settings file is swapped for the five-level pack; every other path is read
        // unchanged, so both variants share those files.
        const std::string file =
            fiveLevels && path == ContentLoader::kBasicSettingsFile ? "basic_settings_five.json" : path;
        std::ifstream in(dir / file, std::ios::binary);
        // A file that can't be opened is reported as nullopt, which the loader can tell from an
        // empty file's empty string.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ContentLoader::Result result = ContentLoader::Load(reader, library);
    if (!result.report.ok()) throw std::runtime_error("fixture content is invalid:\n" + result.report.Text());
    return std::move(*result.pack);
}

ScenarioGame::ScenarioGame(
    const std::filesystem::path& dataDirectory, bool fiveLevels,
    const std::function<VALMOR::Core::ConfigAssets::ContentPack(VALMOR::Core::ConfigAssets::ContentPack)>&
        adjust)
    : dataDirectory_(dataDirectory) {
    content::RegisterTemplates(library_);
    VALMOR::Core::ConfigAssets::ContentPack pack = FixtureContent::Load(library_, fiveLevels);
    // The default argument is an empty function, which tests false here; calling it would throw
    // std::bad_function_call.
    if (adjust) pack = adjust(std::move(pack));
    Open(std::move(pack), true);
}

ScenarioGame::ScenarioGame(const std::filesystem::path& dataDirectory, Shipped shipped)
    : dataDirectory_(dataDirectory) {
    content::RegisterTemplates(library_);
    VALMOR::Core::ConfigAssets::ContentLoader::Result result =
        VALMOR::Core::ConfigAssets::ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, library_);
    if (!result.report.ok()) throw std::runtime_error("shipped content is invalid:\n" + result.report.Text());
    Open(std::move(*result.pack), shipped.diagnosticKeys);
}

// The pack depends on library_, so library_ is declared before session_ in the class and is
// destroyed after it.
void ScenarioGame::Open(VALMOR::Core::ConfigAssets::ContentPack pack, bool diagnosticKeys) {
    session_ = std::make_unique<content::GameSession>(
        content::GameSession::Options{dataDirectory_, 1, diagnosticKeys}, library_, std::move(pack));
    session_->engine().clock().Drive(kEpoch);
}

void ScenarioGame::Start(int sceneBuildIndex) {
    session_->Start(sceneBuildIndex);
}

// The clock moves after the frame, so frame n (from 0) runs at n/60 s past the start date.
void ScenarioGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine().Frame(kFrameSeconds);
        engine().clock().Advance(kFrameSeconds);
    }
}

// The final check counts the effect of the last frame: with maxFrames 600, done is tested up to
// 601 times over 10 s of game time. With 0 it is tested once and no frame runs.
bool ScenarioGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

bool ScenarioGame::BootToFirstLevel() {
    Start(content::SceneIndex::kBoot);
    return RunUntil([this] { return level() && loadingScreen().IsFullyFadeOut(); });
}

bool ScenarioGame::RunUntilLevelLoaded(int virtualIndex,
                                       const platform::Ref<VALMOR::Core::GameScene::LevelManager>& previous) {
    // Without the previous check, reloading the same index would be satisfied at once by the level
    // already there.
    return RunUntil([this, virtualIndex, previous] {
        VALMOR::Core::GameScene::LevelManager* current = level();
        // Compared by identity, not address: a new manager may reuse a destroyed one's memory.
        return current && !(platform::Ref<VALMOR::Core::GameScene::LevelManager>(current) == previous) &&
               current->LevelIndex() == virtualIndex && loadingScreen().IsFullyFadeOut();
    });
}

VALMOR::Core::GameScene::GameSceneManager* ScenarioGame::sceneManager() const {
    return session_->engine().FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
}

VALMOR::Core::GameScene::LevelManager* ScenarioGame::level() const {
    VALMOR::Core::GameScene::GameSceneManager* manager = sceneManager();
    return manager ? manager->ActiveLevelManager() : nullptr;
}

VALMOR::Core::UI::UI_LoadingScreen& ScenarioGame::loadingScreen() const {
    return session_->project().scope()->Resolve<VALMOR::Core::UI::UI_LoadingScreen>();
}

// The file is read anew on each call; if it doesn't exist yet, the result is empty.
std::vector<std::string> ScenarioGame::JournalLines() const {
    std::vector<std::string> lines;
    std::ifstream in(dataDirectory_ / platform::SdkJournal::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace scenarios
