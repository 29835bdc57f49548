/*
 * Checks how the game starts: the order of its log lines, the level chosen from saved progress or
 * a debug setting, the loading screen and the SDK calls. Each test makes a scratch directory,
 * stores any saved progress in it, and only then builds the ScenarioGame on it. Results are read
 * from the log, the journal, the store and the live objects. Where a log is captured, the capture
 * is created before the game so that it covers the game's construction too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/DebugStartLevel.h"
#include "content/Scenes.h"
#include "game/BootStraper.h"
#include "game/Core/GameScene/GameLevelsLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

using platform::LogLevel;
using VALMOR::Core::ConfigAssets::ContentPack;

// Index of the first log line equal to `text`, or -1.
int LineIndex(const platform::LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text == text) return static_cast<int>(i);
    }
    return -1;
}

// Leaves the file an earlier run would have left. It uses a store of its own and must be called
// before the game is built on the same directory.
void StoreLastLevelPassed(const std::filesystem::path& dir, int level) {
    platform::PrefsStore store(dir / "prefs.json");
    store.SetInt("LastLevelPassed", level);
    store.Save();
}

TEST(StartUpTest, FirstRunBootsThroughTheBootSceneIntoLevelZeroWritingNoKeys) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());

    for (const char* line :
         {"SimpleSaver init!", "GameManager is starting the application.", "GM initialized analytics.",
          "GM connected to GameSceneManager!", "GLL loaded level 0."}) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    }
    // LineIndex gives -1 for a missing line, which would pass as the smaller side, so these order
    // checks rely on the loop above having found the lines.
    EXPECT_LT(LineIndex(log, "GM initialized analytics."),
              LineIndex(log, "GM connected to GameSceneManager!"));
    EXPECT_LT(LineIndex(log, "GM connected to GameSceneManager!"), LineIndex(log, "GLL loaded level 0."));
    EXPECT_EQ(game.engine().time().targetFrameRate, 60);
    EXPECT_EQ(game.engine().scenes().activeScene().buildIndex, content::SceneIndex::kGame);
    EXPECT_EQ(game.engine().FindObjectOfType<VALMOR::BootStraper>(), nullptr);

    auto* loader = game.sceneManager()->gameLevelsLoader.get();
    // The virtual index counts levels played and the real one picks a level in the pack; they
    // agree here because 0 lies within the pack.
    EXPECT_EQ(loader->ActiveVirtualLevelIndex(), std::optional<int>(0));
    EXPECT_EQ(loader->ActiveRealLevelIndex(), std::optional<int>(0));
    EXPECT_EQ(game.level()->LevelIndex(), 0);
    EXPECT_EQ(game.level()->LevelSO(), game.session().pack().BasicSettings->GameLevels()[0].get());
    EXPECT_EQ(loader->ActiveLevelInstance()->name(), "Level_01");

    const auto& saver = *VALMOR::Core::Save::SimpleSaver::Instance();
    // No value, as opposed to 0, means that no level has been passed. With 0 stored, the game
    // would start at index 1.
    EXPECT_FALSE(saver.LastLevelPassed.has_value());
    EXPECT_EQ(saver.Coins(), 100);
    // None of these keys exists, so the 100 coins above are a default and not a stored value.
    for (const char* key : {"Coins", "LastLevelPassed", "MainSaveData", "tryNumber"}) {
        EXPECT_FALSE(game.session().prefs().HasKey(key)) << key;
    }
    game.session().FlushStore();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    // The game scene's social starter initialises the SDK and activates the app as it wakes; the game
    // manager initialises it again a frame later.
    EXPECT_EQ(game.JournalLines(),
              (std::vector<std::string>{
                  R"({"sdk":"publisher","call":"initialize"})", R"({"sdk":"social","call":"initialize"})",
                  R"({"sdk":"social","call":"activate_app"})", R"({"sdk":"social","call":"initialize"})"}));
}

TEST(StartUpTest, TheLoadingScreenIsOpaqueBeforeTheFirstLevelLoads) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kBoot);
    // This stops at the first frame with a scene manager, before a level is loaded;
    // BootToFirstLevel would run past the state under test.
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneManager() != nullptr; }));
    game.Frames(1);
    EXPECT_TRUE(game.loadingScreen().IsFullyFadeIn());
    EXPECT_EQ(game.level(), nullptr);
}

TEST(StartUpTest, SavedProgressPastTheLastLevelLoopsOverTheLaterLevels) {
    platform::ScratchDirectory dir;
    // Passing level 7 makes 8 the next virtual index. Five levels have real indices 0 to 4, and 8
    // maps to 4, named Level_05 since names count from one. Plain wrapping, 8 % 5, would give 3,
    // so the expected value tells the two apart.
    StoreLastLevelPassed(dir.Path(), 7);
    ScenarioGame game(dir.Path(), /*fiveLevels=*/true);
    ASSERT_TRUE(game.BootToFirstLevel());
    EXPECT_EQ(game.level()->LevelIndex(), 8);
    EXPECT_EQ(game.sceneManager()->gameLevelsLoader->ActiveRealLevelIndex(), std::optional<int>(4));
    EXPECT_EQ(game.sceneManager()->gameLevelsLoader->ActiveLevelInstance()->name(), "Level_05");
}

TEST(StartUpTest, DebugStartLevelAppliesAtStartUpOnly) {
    platform::ScratchDirectory dir;
    // Saved progress of 0 alone would start at index 1, so reaching index 2 below shows that the
    // debug level 3, counted from one, took precedence.
    StoreLastLevelPassed(dir.Path(), 0);
    platform::LogCapture log;
    ScenarioGame game(dir.Path(), false,
                      [](ContentPack pack) { return content::WithDebugStartLevel(pack, 3); });
    ASSERT_TRUE(game.BootToFirstLevel());
    EXPECT_EQ(game.level()->LevelIndex(), 2);

    // The reference is taken before the load so that the wait below can tell the new manager from
    // this one.
    platform::Ref<VALMOR::Core::GameScene::LevelManager> first = game.level();
    game.sceneManager()->LoadNextLevel(false);
    // The next level is 1, from the saved 0, and not 3: the debug level neither counts as progress
    // nor applies again.
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first));
    EXPECT_FALSE(log.Mentions(LogLevel::Warning, "CustomStartLevel"));
}

class DebugStartBelowOneTest : public ::testing::TestWithParam<int> {};

// Values below 1 fall back to index 0, and the warning quotes the value as given, such as -4.
TEST_P(DebugStartBelowOneTest, StartsAtLevelOneWithAWarning) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    const int level = GetParam();
    ScenarioGame game(dir.Path(), false,
                      [level](ContentPack pack) { return content::WithDebugStartLevel(pack, level); });
    ASSERT_TRUE(game.BootToFirstLevel());
    EXPECT_EQ(game.level()->LevelIndex(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CustomStartLevel " + std::to_string(level) +
                                                    " is below 1; starting at level 1 instead."));
}

INSTANTIATE_TEST_SUITE_P(Levels, DebugStartBelowOneTest, ::testing::Values(0, -4));

TEST(StartUpTest, WithoutAGameSceneManagerTheManagerWarnsAndFadesOut) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kTest);
    // BootToFirstLevel can't be used here: no level manager ever appears in this scene, so it
    // would run out its frames and return false.
    ASSERT_TRUE(game.RunUntil([&] { return game.loadingScreen().IsFullyFadeOut(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GM did not found GameSceneManager!"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "GM connected to GameSceneManager!"));
    EXPECT_EQ(game.sceneManager(), nullptr);
    EXPECT_EQ(log.Count("Unloading unused assets."), 0);
}

TEST(StartUpTest, TheTestSceneStartsTheSocialSdkAndReportsItLater) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kTest);
    game.Frames(1);
    EXPECT_FALSE(log.Mentions(LogLevel::Info, "Social SDK initialised: "));
    // With the frame above, this makes 126 frames, or 2.1 s of game time; the report must be
    // absent after the first and present by the last.
    game.Frames(125);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Social SDK initialised: true."));
    const std::vector<std::string> lines = game.JournalLines();
    // Stops the test before the indexing below if fewer than two lines exist; further lines are
    // allowed.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"sdk":"social","call":"initialize"})");
    EXPECT_EQ(lines[1], R"({"sdk":"social","call":"activate_app"})");
}

}  // namespace
}  // namespace scenarios
