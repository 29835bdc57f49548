/*
 * Plays levels by script and compares the journal with the exact JSON expected for the analytics
 * and publisher calls. A typical test boots to a level, discards the lines written so far with
 * NewLines, calls StartGameplay, PreEndLevel, EndLevel or RestartLevel, and compares what was
 * added. Play time is made by advancing the engine's clock, not by waiting. Progress and the try
 * counter live in prefs.json in the scratch folder, so a game started later on the same folder
 * sees what an earlier one flushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Scenes.h"
#include "game/Core/AnalyticsManager.h"
#include "game/Core/GameScene/GameLevelsLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/input/Keyboard.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

using platform::LogLevel;
using platform::Ref;
using VALMOR::Core::GameScene::LevelManager;

// The journal line of an analytics event: the record's JSON text as a string parameter.
std::string AnalyticsLine(const std::string& event, const std::string& params) {
    // The ordered type keeps the keys as inserted; the plain json type sorts them, and the text
    // would not match. As params is a string, dump escapes the quotes inside it.
    nlohmann::ordered_json line;
    line["sdk"] = "analytics";
    line["event"] = event;
    line["params"] = params;
    return line.dump();
}

std::string PublisherLine(const std::string& call, int level) {
    return R"({"sdk":"publisher","call":")" + call + R"(","level":)" + std::to_string(level) + "}";
}

class AnalyticsTest : public ::testing::Test {
protected:
    // The journal lines written since the last call.
    std::vector<std::string> NewLines(ScenarioGame& game) {
        std::vector<std::string> lines = game.JournalLines();
        // JournalLines gives the whole journal each time, and seen_ is how many of its lines were
        // returned before. Calling this and ignoring the result marks everything up to now as
        // seen, which is how tests drop lines they don't check.
        std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(seen_), lines.end());
        seen_ = lines.size();
        return fresh;
    }

    void StoreLastLevelPassed(int level) {
        // Has to run before the game boots, since the saved value decides which level loads: 3
        // makes the game start at index 4.
        platform::PrefsStore store(dir / "prefs.json");
        store.SetInt("LastLevelPassed", level);
        store.Save();
    }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
    std::size_t seen_ = 0;
};

TEST_F(AnalyticsTest, FirstGameplayStartCountsTryOneAndSendsTheStartRecord) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    NewLines(game);

    game.level()->StartGameplay();
    // The record numbers levels from one, while the publisher call below gets the zero-based
    // index, 0. The level_count of 1 is the try number, not the size of the pack.
    const std::string record =
        R"({"level_number":1,"level_name":"Level_01","level_count":1,"level_loop":0,"level_random":false,)"
        R"("level_type":"default"})";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TEST_Started_level_ " + record));
    EXPECT_EQ(NewLines(game), (std::vector<std::string>{AnalyticsLine("level_start", record),
                                                        PublisherLine("level_started", 0)}));
    EXPECT_EQ(game.session().prefs().GetInt("tryNumber"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << "the try counter is not flushed on its own";
    // Until this flush the counter exists only in memory, so the file can be read for it only
    // afterwards.
    game.session().FlushStore();
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetInt("tryNumber"), 1);
}

TEST_F(AnalyticsTest, AWinAtTheLastLevelOfTheFirstPassReportsLoopOneAndSavesProgress) {
    // With index 3 passed, index 4 is next, the last of the five levels. The loop already turns 1
    // there, not one level later.
    StoreLastLevelPassed(3);
    ScenarioGame game(dir.Path(), /*fiveLevels=*/true);
    ASSERT_TRUE(game.BootToFirstLevel());
    ASSERT_EQ(game.level()->LevelIndex(), 4);
    NewLines(game);

    Ref<LevelManager> level = game.level();
    level->StartGameplay();
    game.engine().clock().Advance(59.9);
    level->PreEndLevel(true);
    const std::string start =
        R"({"level_number":5,"level_name":"Level_05","level_count":1,"level_loop":1,"level_random":true,)"
        R"("level_type":"default"})";
    // Here level_number is the zero-based 4, where the start record for the same level has 5. The
    // 59.9 seconds played are cut to 59.
    const std::string end =
        R"({"level_number":4,"level_name":"Level_05","level_random":true,"level_loop":1,"level_count":1,)"
        R"("level_type":"default","result":"Wwn","progress":100,"time":59,"continue":0})";
    EXPECT_EQ(NewLines(game), (std::vector<std::string>{
                                  AnalyticsLine("level_start", start), PublisherLine("level_started", 4),
                                  AnalyticsLine("level_finish", end), PublisherLine("level_completed", 4)}));
    EXPECT_EQ(VALMOR::Core::Save::SimpleSaver::Instance()->LastLevelPassed, std::optional<int>(4));
    // The win has changed the saver in memory at once, but the file is written only when a frame
    // ends, so one frame must run before it is read.
    game.Frames(1);
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetInt("LastLevelPassed"), 4)
        << "a win saves as its frame ends";

    level->EndLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(5, level));
    // Virtual index 5 lies past the five levels and plays real index 1: the repeat passes leave
    // out the first level.
    EXPECT_EQ(game.sceneManager()->gameLevelsLoader->ActiveRealLevelIndex(), std::optional<int>(1));
    EXPECT_TRUE(NewLines(game).empty()) << "continuing sends nothing";
}

TEST_F(AnalyticsTest, ALossSavesNothingAndStillReportsTheLevelCompleted) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    Ref<LevelManager> level = game.level();
    level->StartGameplay();
    // Drops the start lines, so that the comparison below sees the end of the level alone.
    NewLines(game);
    game.engine().clock().Advance(12.25);
    level->PreEndLevel(false);
    const std::string end =
        R"({"level_number":0,"level_name":"Level_01","level_random":false,"level_loop":0,"level_count":1,)"
        R"("level_type":"default","result":"Lose","progress":100,"time":12,"continue":0})";
    EXPECT_EQ(NewLines(game), (std::vector<std::string>{AnalyticsLine("level_finish", end),
                                                        PublisherLine("level_completed", 0)}));
    EXPECT_FALSE(game.session().prefs().HasKey("LastLevelPassed"));
    // The start did raise the try counter, but nothing has flushed it, so a loss leaves no file at
    // all.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

    level->EndLevel();
    // The same index loads again, so the index alone can't show that a reload took place; the old
    // manager is passed to tell the two apart.
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, level));
    EXPECT_TRUE(NewLines(game).empty());
}

TEST_F(AnalyticsTest, ARestartReportsFailedAndCountsTheNextStartAsANewTry) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    Ref<LevelManager> first = game.level();
    first->StartGameplay();
    first->PreEndLevel(false);
    // The loss has already written its own lines. Dropping them shows that level_failed comes from
    // RestartLevel.
    NewLines(game);
    first->RestartLevel();
    EXPECT_EQ(NewLines(game), std::vector<std::string>{PublisherLine("level_failed", 0)});
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, first));

    game.level()->StartGameplay();
    EXPECT_EQ(game.session().prefs().GetInt("tryNumber"), 2);
    const std::vector<std::string> lines = NewLines(game);
    ASSERT_EQ(lines.size(), 2u);
    // The backslashes are part of the searched text, because the record is a JSON string within
    // the JSON line.
    EXPECT_NE(lines[0].find(R"(\"level_count\":2)"), std::string::npos) << lines[0];
}

TEST_F(AnalyticsTest, TheTryCounterCarriesAcrossRunsOfTheProgram) {
    {
        // The inner block destroys the first game before the second opens the same folder. Without
        // the flush at its end, the second would find no counter and start again at 1.
        ScenarioGame game(dir.Path());
        ASSERT_TRUE(game.BootToFirstLevel());
        game.level()->StartGameplay();
        game.session().FlushStore();
    }
    ScenarioGame again(dir.Path());
    ASSERT_TRUE(again.BootToFirstLevel());
    again.level()->StartGameplay();
    EXPECT_EQ(again.session().prefs().GetInt("tryNumber"), 2);
}

// Seconds of play between gameplay start and the end record's whole seconds.
struct TimeCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique.
    const char* name;
    double played;
    int reported;
};

// Joins the fixture's folder and NewLines with the parameter access that TEST_P needs.
class AnalyticsTimeTest : public AnalyticsTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(AnalyticsTimeTest, PlayTimeIsTruncatedToWholeSeconds) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    game.level()->StartGameplay();
    game.engine().clock().Advance(GetParam().played);
    // Removes the start lines, so lines[0] below is the end record.
    NewLines(game);
    game.level()->PreEndLevel(false);
    const std::vector<std::string> lines = NewLines(game);
    ASSERT_FALSE(lines.empty());
    // Parsed twice: first the journal line, then the JSON text held in its params string.
    const nlohmann::json params =
        nlohmann::json::parse(nlohmann::json::parse(lines[0])["params"].get<std::string>());
    EXPECT_EQ(params["time"], GetParam().reported);
}

// The values just under a whole number tell cutting from rounding: 59.9 must give 59, where
// rounding would give 60.
INSTANTIATE_TEST_SUITE_P(Seconds, AnalyticsTimeTest,
                         ::testing::Values(TimeCase{"None", 0.0, 0}, TimeCase{"JustUnderOne", 0.99, 0},
                                           TimeCase{"JustUnderAMinute", 59.9, 59},
                                           TimeCase{"AMinute", 60.0, 60},
                                           TimeCase{"TwoMinutesAndAHalfSecond", 125.5, 125}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

TEST_F(AnalyticsTest, ALevelWonBeforeGameplayStartedReportsNoPlayTime) {
    // The shipped first level played out with key G before any touch: no start record, no try.
    ScenarioGame game(dir.Path(), ScenarioGame::Shipped{});
    ASSERT_TRUE(game.BootToFirstLevel());
    NewLines(game);
    // Each pass is one press of G and time for it to play out. The key is released in between so
    // that the second pass is a new press.
    for (int step = 0; step < 2; ++step) {
        game.engine().keyboard().QueueKeyDown(platform::Key::G);
        game.Frames(1);
        game.engine().keyboard().QueueKeyUp(platform::Key::G);
        game.Frames(180);
    }
    // StartGameplay never ran, so there is neither a counted try nor a start time: level_count and
    // time are both 0.
    const std::string end =
        R"({"level_number":0,"level_name":"Level_01","level_random":false,"level_loop":0,"level_count":0,)"
        R"("level_type":"default","result":"Wwn","progress":100,"time":0,"continue":0})";
    EXPECT_EQ(NewLines(game), (std::vector<std::string>{AnalyticsLine("level_finish", end),
                                                        PublisherLine("level_completed", 0)}));
}

TEST_F(AnalyticsTest, LevelLoopCountsPassesOverThePack) {
    // Three levels: the loop becomes 1 at the last level of the first pass (index 2), 2 at index 5.
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    struct Case {
        int virtualIndex;
        int loop;
        const char* name;
    };
    // The loops follow (index + 1) / 3 in whole numbers: 1 gives 0, 2 gives 1, 8 gives 3. From
    // index 3 on the names alternate between Level_02 and Level_03, so Level_01 is played in the
    // first pass only.
    for (const Case& c :
         {Case{0, 0, "Level_01"}, Case{1, 0, "Level_02"}, Case{2, 1, "Level_03"}, Case{3, 1, "Level_02"},
          Case{4, 1, "Level_03"}, Case{5, 2, "Level_02"}, Case{8, 3, "Level_03"}}) {
        // Taken before LoadLevel, as the wait below needs the manager that is being replaced.
        Ref<LevelManager> previous = game.level();
        game.sceneManager()->LoadLevel(c.virtualIndex);
        ASSERT_TRUE(game.RunUntilLevelLoaded(c.virtualIndex, previous)) << c.virtualIndex;
        NewLines(game);
        game.level()->StartGameplay();
        const std::vector<std::string> lines = NewLines(game);
        ASSERT_EQ(lines.size(), 2u);
        const nlohmann::json start =
            nlohmann::json::parse(nlohmann::json::parse(lines[0])["params"].get<std::string>());
        EXPECT_EQ(start["level_number"], c.virtualIndex + 1) << c.virtualIndex;
        EXPECT_EQ(start["level_loop"], c.loop) << c.virtualIndex;
        // The flag goes with the loop number, so it is already true at index 2, although that
        // level still belongs to the first pass.
        EXPECT_EQ(start["level_random"], c.loop != 0) << c.virtualIndex;
        EXPECT_EQ(start["level_name"], c.name) << c.virtualIndex;
        EXPECT_EQ(lines[1], PublisherLine("level_started", c.virtualIndex));
    }
}

TEST_F(AnalyticsTest, AManagerMadeWithoutALoadedLevelWarnsAndReportsLevelZero) {
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kBoot);
    // Stops as soon as the scene manager exists. BootToFirstLevel would go on until a level is
    // loaded, and the case tested here would be gone.
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneManager() != nullptr; }));
    // Before the game manager asks for the first level, the loader has neither index nor asset.
    platform::Scope& sceneScope = *game.engine().FindObjectOfType<platform::ScopeContext>()->scope();
    // Created through the scene's scope, the level gets its manager set up within this call: both
    // warnings are expected right after it, with no frame run.
    platform::GameObject& stray = sceneScope.Instantiate(game.library().Get("Level_02"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelManager internal LevelIndex is -1!"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelManager internal LevelSO is null!"));

    auto& manager = *stray.GetComponent<LevelManager>();
    EXPECT_EQ(manager.LevelIndex(), -1);
    NewLines(game);
    manager.StartGameplay();
    const std::vector<std::string> lines = NewLines(game);
    ASSERT_EQ(lines.size(), 2u);
    // The index of -1 plus one gives level_number 0, and without a level asset the name is empty.
    // The try still counts, as level_count 1.
    EXPECT_EQ(lines[0],
              AnalyticsLine("level_start", R"({"level_number":0,"level_name":"","level_count":1,)"
                                           R"("level_loop":0,"level_random":false,"level_type":"default"})"));
    // The publisher gets the id of the last booted level, and nothing has booted yet.
    EXPECT_EQ(lines[1], PublisherLine("level_started", 0));
}

}  // namespace
}  // namespace scenarios
