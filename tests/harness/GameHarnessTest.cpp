#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/time/DeviceClock.h"
#include "support/ScratchDirectory.h"

namespace harness {
namespace {

// Ready means playable: the first level, its ring and ball there, reached on the fixed-step clock.
TEST(GameHarnessTest, BootsTheShippedGameToAPlayableFirstLevelOnTheFixedStepClock) {
    GameHarness game;
    ASSERT_FALSE(game.Ready()) << "nothing is up before the boot scene starts";
    ASSERT_TRUE(game.BootToFirstLevel());
    ASSERT_NE(game.level(), nullptr);
    EXPECT_EQ(game.level()->LevelIndex(), 0);
    EXPECT_EQ(game.engine().screen().width(), GameHarness::kWidth);
    EXPECT_EQ(game.engine().screen().height(), GameHarness::kHeight);
    const std::chrono::duration<double> read =
        game.engine().clock().Now() - platform::DeviceClock::kFixedStepEpoch;
    EXPECT_NEAR(read.count(), game.frames() * GameHarness::kFrameSeconds, 1e-6);
}

// The options reach the game: a later start level, another screen, a data folder of the test's.
TEST(GameHarnessTest, StartsAtTheAskedLevelOnTheAskedScreenInTheGivenFolder) {
    platform::ScratchDirectory data;
    GameHarness game({.dataDirectory = data.Path(), .width = 1080, .height = 2520, .level = 3});
    ASSERT_TRUE(game.BootToFirstLevel());
    EXPECT_EQ(game.level()->LevelIndex(), 2);
    EXPECT_EQ(game.engine().screen().height(), 2520);
    EXPECT_EQ(game.dataDirectory(), data.Path());
}

// Broken content stops the harness with the loader's report, which names the file.
TEST(GameHarnessTest, InvalidContentThrowsWithTheReport) {
    platform::ScratchDirectory dir;
    std::filesystem::copy(HOOPS_SOURCE_CONTENT_DIR, dir / "content",
                          std::filesystem::copy_options::recursive);
    std::ofstream(dir / "content" / "levels_pack.json") << "{";
    try {
        const GameContent content(dir / "content");
        FAIL() << "loaded broken content";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("levels_pack.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace harness
