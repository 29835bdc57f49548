/*
 * Lets the autoplayer play whole levels and checks the result in the journal, in the tally of
 * throws and in the saved files. BotRun does all its work in its constructor, so a test only reads
 * what the finished run left behind. The bot's seed is fixed; the tests vary its skill and the
 * number of levels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "content/Scenes.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "platform/di/Scope.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace scenarios {
namespace {

// The analytics records of level ends, as (level name, result) pairs, in order.
std::vector<std::string> LevelEnds(const ScenarioGame& game) {
    std::vector<std::string> ends;
    for (const std::string& line : game.JournalLines()) {
        const nlohmann::json record = nlohmann::json::parse(line);
        // Publisher lines have no "event" key, so the lookup needs a default; indexing a const
        // record with a missing key is not allowed.
        if (record.value("event", "") != "level_finish") continue;
        const nlohmann::json params = nlohmann::json::parse(record["params"].get<std::string>());
        // Gives text such as "Level_01 Lose try 2".
        ends.push_back(params["level_name"].get<std::string>() + " " + params["result"].get<std::string>() +
                       " try " + std::to_string(params["level_count"].get<int>()));
    }
    return ends;
}

// The game played by the built-in player, as `hoops --autoplay` plays it, until `levels` have ended.
struct BotRun {
    BotRun(const std::filesystem::path& dir, double skill, int levels) : game(dir) {
        app::Autoplayer bot(skill, 7);
        game.Start(content::SceneIndex::kBoot);
        // The condition also drives the run: each check lets the tally read the engine first and
        // the bot act after it. If the levels don't end within the limit, finished is false, which
        // the tests assert before anything else.
        finished = game.RunUntil(
            [&] {
                tally.Follow(game.engine());
                bot.Tick(game.engine());
                return tally.counts().levelEnds() >= levels;
            },
            60 * 60 * 4);
        // Writes out the try counter too, so prefs.json is complete while the game still exists.
        game.session().FlushStore();
    }
    app::RunTally tally;
    ScenarioGame game;
    bool finished = false;
};

TEST(AutoplayTest, TheBotWinsEveryLevelIncludingThreeStepsWithMovingRings) {
    platform::ScratchDirectory dir;
    BotRun run(dir.Path(), 1.0, 3);
    ASSERT_TRUE(run.finished);
    // The try number counts gameplay starts over the whole save, not per level, so three wins in a
    // row show 1, 2 and 3.
    EXPECT_EQ(LevelEnds(run.game),
              (std::vector<std::string>{"Level_01 Wwn try 1", "Level_02 Wwn try 2", "Level_03 Wwn try 3"}));
    const app::RunCounts& counts = run.tally.counts();
    EXPECT_EQ(counts.levelsWon, 3);
    EXPECT_EQ(counts.clearShots + counts.dirtyShots, 1 + 1 + 3) << "one scored ball per step";
    EXPECT_EQ(counts.throws, counts.clearShots + counts.dirtyShots + counts.misses);
    // The third level has the zero-based index 2.
    EXPECT_NE(support::ReadText(dir.Path() / "prefs.json").find("\"LastLevelPassed\":2"), std::string::npos);
}

TEST(AutoplayTest, AHopelessBotLosesAndTheRestartPlaysTheSameLevelAsTheNextTry) {
    platform::ScratchDirectory dir;
    BotRun run(dir.Path(), 0.0, 2);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(LevelEnds(run.game), (std::vector<std::string>{"Level_01 Lose try 1", "Level_01 Lose try 2"}));
    // Each of the two losses takes four misses: three use up the budget and the fourth ends the
    // level, 8 in all.
    EXPECT_EQ(run.tally.counts().misses, 2 * (3 + 1)) << "a budget of 3 is lost with the miss after zero";
    EXPECT_EQ(run.tally.counts().clearShots + run.tally.counts().dirtyShots, 0);
}

TEST(AutoplayTest, OneSeedGivesTheSameRunTwice) {
    // Each run has its own folder; in a shared one the second would continue from the first one's
    // save.
    platform::ScratchDirectory first;
    platform::ScratchDirectory second;
    BotRun a(first.Path(), 0.6, 3);
    BotRun b(second.Path(), 0.6, 3);
    ASSERT_TRUE(a.finished && b.finished);
    EXPECT_EQ(a.tally.counts().throws, b.tally.counts().throws);
    EXPECT_EQ(a.tally.counts().misses, b.tally.counts().misses);
    // Comparing whole files also covers the order of events and the reported times, which equal
    // totals could hide.
    EXPECT_EQ(support::ReadText(first.Path() / "analytics.jsonl"),
              support::ReadText(second.Path() / "analytics.jsonl"));
    EXPECT_EQ(support::ReadText(first.Path() / "prefs.json"),
              support::ReadText(second.Path() / "prefs.json"));
}

}  // namespace
}  // namespace scenarios
