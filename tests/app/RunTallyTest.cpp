/*
 * Drives a scenario game through a loss and a win and checks the tally's counts, then checks the
 * text of a run summary. The tally learns of a level only through Follow, so the first test calls
 * it inside its wait loop, to join each new level manager before that level ends.
 */
#include "app/RunTally.h"

#include <gtest/gtest.h>

#include "app/RunSummary.h"
#include "game/Core/GameScene/LevelManager.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

// The tally joins each new level instance once, so a restart neither loses nor doubles an end.
TEST(RunTallyTest, CountsEveryLevelEndAcrossRestartsAndNextLevels) {
    platform::ScratchDirectory dir;
    RunTally tally;
    scenarios::ScenarioGame game(dir.Path());
    const auto follow = [&] {
        tally.Follow(game.engine());
        return false;
    };
    ASSERT_TRUE(game.BootToFirstLevel());
    follow();
    follow();  // the same manager is not joined twice
    platform::Ref<VALMOR::Core::GameScene::LevelManager> first(game.level());
    game.level()->StartGameplay();
    game.level()->PreEndLevel(false);
    game.level()->EndLevel();  // a loss reloads the same level
    // The wait ends once there is a level manager and it is no longer the first one.
    ASSERT_TRUE(game.RunUntil([&] {
        follow();
        return !(platform::Ref<VALMOR::Core::GameScene::LevelManager>(game.level()) == first) && game.level();
    }));
    follow();
    game.level()->StartGameplay();
    // The win is counted from this call alone; EndLevel is not called for it.
    game.level()->PreEndLevel(true);
    EXPECT_EQ(tally.counts().levelsLost, 1);
    EXPECT_EQ(tally.counts().levelsWon, 1);
    EXPECT_EQ(tally.counts().levelEnds(), 2);
}

// 88.4049 rounds to 88.40 and prints as 88.4, and 0.0701 prints as 0.07, without trailing zeros.
TEST(RunSummaryTest, PrintsEveryFieldInItsOrderWithSecondsToTheHundredth) {
    RunSummary summary;
    summary.counts = {
        .levelsWon = 3, .levelsLost = 1, .throws = 9, .clearShots = 4, .dirtyShots = 1, .misses = 4};
    summary.coins = 1250;
    summary.simSeconds = 88.4049;
    summary.wallSeconds = 0.0701;
    EXPECT_EQ(summary.ToJson(),
              R"({"levels_won":3,"levels_lost":1,"throws":9,"clear_shots":4,"dirty_shots":1,"misses":4,)"
              R"("coins":1250,"sim_seconds":88.4,"wall_seconds":0.07})");
}

}  // namespace
}  // namespace app
