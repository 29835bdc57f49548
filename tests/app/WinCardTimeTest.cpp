#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Autoplayer.h"
#include "app/WindowLoop.h"
#include "content/Scenes.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/UI/UI_LevelEndStats.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "support/OffscreenWindow.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

struct WinCard {
    std::string time;        // what the card's TIME reads
    double gameSeconds = 0;  // game time from the first touch to the card being filled
};

// The bot wins the first shipped level in the window the way `hoops --autoplay --screenshot` runs it:
// the window loop in fixed frames. What the win card's TIME reads once it is filled.
std::optional<WinCard> PlayToTheWinCard(platform::Window& window) {
    platform::ScratchDirectory dir;
    // The window tells the game its size.
    harness::GameHarness game({.dataDirectory = dir.Path(), .width = std::nullopt, .height = std::nullopt});
    game.Start(content::SceneIndex::kBoot);
    platform::Engine& engine = game.engine();
    // Never reached: the screenshot only makes the run one of fixed frames.
    WindowLoop loop(window, engine,
                    {.dataDirectory = dir.Path(), .screenshot = dir.Path() / "x.png", .screenshotAt = 600});

    Autoplayer bot(1.0, 1);
    std::optional<double> startedAt;
    platform::Ref<VALMOR::Core::GameScene::LevelManager> watched;
    platform::Ref<platform::Text> time;
    std::string shown;
    WinCard card;
    loop.Run([&] {
        bot.Tick(engine);
        auto* level = engine.FindObjectOfType<VALMOR::Core::GameScene::LevelManager>();
        if (level && !watched) {
            watched = *level;
            level->OnGameplayStart.Subscribe([&] { startedAt = engine.time().unscaledTime; });
            auto* stats = engine.FindObjectOfType<VALMOR::UI_LevelEndStats>();
            if (!stats) return true;
            time = stats->tmpTimeSpent;
            shown = time->text;
        }
        if (!time || time->text == shown) return engine.time().time > 120.0;
        card = {time->text, engine.time().unscaledTime - startedAt.value_or(0.0)};
        return true;
    });
    if (!startedAt || card.time.empty()) return std::nullopt;
    return card;
}

// The card measures the level on the device clock; in a run of fixed frames that clock follows the
// frames, so one command line always gives the same TIME, and it is the level's own time.
TEST(WinCardTimeTest, AFixedFrameWindowRunReadsTheLevelsGameTimeTheSameEveryTime) {
    platform::test::OffscreenWindow offscreen;
    if (!offscreen.window()) GTEST_SKIP() << "no GL window on the offscreen driver: " << offscreen.problem();
    const std::optional<WinCard> first = PlayToTheWinCard(*offscreen.window());
    ASSERT_TRUE(first) << "the bot did not get to the win card";
    const std::optional<WinCard> second = PlayToTheWinCard(*offscreen.window());
    ASSERT_TRUE(second);
    EXPECT_EQ(first->time, second->time);
    EXPECT_EQ(first->time, VALMOR::UI_LevelEndStats::Describe(first->gameSeconds, 1, 1, 1, 0).timeSpent)
        << "the level took " << first->gameSeconds << " s of the game's time";
    EXPECT_GT(first->gameSeconds, 5.0) << "a level of several throws";
}

}  // namespace
}  // namespace app
