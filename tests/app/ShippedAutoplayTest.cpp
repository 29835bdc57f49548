#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "content/Scenes.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/PlayerSystems/Player.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "support/BotRun.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// `hoops --headless --autoplay --summary` on the shipped content in a fresh save, for `levels` level
// ends from the debug start level `startLevel`: the summary it prints.
nlohmann::json PlayShipped(int levels, std::optional<int> startLevel = std::nullopt) {
    const platform::ScratchDirectory data;
    return support::PlayBot({.dataDir = data.Path(), .levels = levels, .startLevel = startLevel});
}

// Every shipped level started from the debug start level, and the first two of the loop after the last
// one (37 and 38 play Level_02 and Level_03 again): each is won at the first try.
TEST(ShippedAutoplayTest, ThePerfectBotWinsEveryShippedLevelAtTheFirstTry) {
    for (int start = 1; start <= 38; ++start) {
        SCOPED_TRACE(::testing::Message() << "--start-level " << start);
        const nlohmann::json summary = PlayShipped(1, start);
        EXPECT_EQ(summary["levels_won"], 1) << summary.dump();
        EXPECT_EQ(summary["levels_lost"], 0) << summary.dump();
    }
}

// `hoops --headless --autoplay --levels 50 --summary`: the whole pack and 14 levels of its loop.
TEST(ShippedAutoplayTest, ThePerfectBotWinsFiftyLevelsInARow) {
    const nlohmann::json summary = PlayShipped(50);
    EXPECT_EQ(summary["levels_won"], 50) << summary.dump();
    EXPECT_EQ(summary["levels_lost"], 0) << summary.dump();
}

// How the clock runs: the time scale for the frame to come, given the game.
using Clock = std::function<float(platform::Engine&)>;

// The shipped content with one level like the third: a plain first step (where the bot first sees
// how the ball leaves the hand), then `kSteps` of the third level's second: 7 m to a stand whose arm
// reaches in and out, past the plank that carries a ring at the apex. The bot plays it as the program
// does while `clock` sets the time scale before every frame.
class ForwardStandWithPlankTest : public ::testing::TestWithParam<const char*> {
protected:
    static constexpr int kSteps = 4;

    void SetUp() override {
        fs::copy(HOOPS_SOURCE_CONTENT_DIR, dir.Path() / "content", fs::copy_options::recursive);
        nlohmann::json steps = nlohmann::json::array({{{"Distance", 6}, {"Stand", 0}}});
        for (int i = 0; i < kSteps; ++i)
            steps.push_back({{"Distance", 7},
                             {"Stand", 2},
                             {"Obstacles", {{{"ObstacleType", 12}, {"PositionType", 0}}}}});
        const nlohmann::json level{{"LevelEnvironmentConfig", "environments/level_03.json"},
                                   {"LevelPrefab", "Level_03"},
                                   {"BallsLimit", 6},
                                   {"LevelSteps", steps}};
        std::ofstream(dir.Path() / "content" / "levels" / "plank.json") << level.dump();
        std::ofstream(dir.Path() / "content" / "levels_pack.json")
            << R"({"GameLevels": ["levels/plank.json"]})";
    }

    RunCounts Play(const Clock& clock) {
        const harness::GameContent content(dir.Path() / "content");
        fs::create_directories(dir.Path() / "data");
        harness::GameHarness game(
            content, {.dataDirectory = dir.Path() / "data", .width = std::nullopt, .height = std::nullopt});
        game.Start(content::SceneIndex::kBoot);
        platform::Engine& engine = game.engine();
        Autoplayer bot(1.0, 1);
        RunTally tally;
        for (int frame = 0; frame < 60 * 120 && tally.counts().levelEnds() == 0; ++frame) {
            bot.Tick(engine);
            engine.time().timeScale = clock(engine);
            if (engine.time().timeScale < 1.0f) ++slowFrames;
            game.Frame();
            tally.Follow(engine);
        }
        return tally.counts();
    }

    platform::ScratchDirectory dir;
    int slowFrames = 0;
};

// The ball of the level's character, or null.
const VALMOR::BallSystems::Ball* CurrentBall(platform::Engine& engine) {
    const auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    const auto* manager =
        player ? dynamic_cast<const VALMOR::BallSystems::BallManager*>(&player->BallManager()) : nullptr;
    return manager ? manager->CurrentBall() : nullptr;
}

bool Flying(platform::Engine& engine) {
    const VALMOR::BallSystems::Ball* ball = CurrentBall(engine);
    return ball && ball->rb && !ball->rb->isKinematic() && !ball->GotInRing();
}

// A slow-motion zone's pass in the middle of every flight: a fifth of a second into it, the clock
// runs at 0.3 for the next half second of game time.
Clock SlowedInFlight() {
    auto launched = std::make_shared<std::optional<double>>();
    return [launched](platform::Engine& engine) {
        if (!Flying(engine)) {
            launched->reset();
            return 1.0f;
        }
        if (!*launched) *launched = engine.time().time;
        const double into = engine.time().time - **launched;
        return into > 0.2 && into < 0.7 ? 0.3f : 1.0f;
    };
}

TEST_P(ForwardStandWithPlankTest, EveryBallGoesThroughThePlanksRingIntoTheMovingRingUntouched) {
    const std::string clock = GetParam();
    const Clock scale = clock == "Steady" ? Clock([](platform::Engine&) { return 1.0f; })
                        : clock == "SlowedInFlight"
                            ? SlowedInFlight()
                            : Clock([](platform::Engine& engine) { return Flying(engine) ? 1.0f : 0.4f; });
    const RunCounts counts = Play(scale);
    EXPECT_EQ(counts.levelsWon, 1);
    EXPECT_EQ(counts.misses, 0);
    EXPECT_EQ(counts.clearShots, 1 + kSteps)
        << "a touch of the plank, its ring or the rim spoils a clean shot";
    EXPECT_EQ(counts.throws, 1 + kSteps);
    EXPECT_EQ(slowFrames > 0, clock != "Steady");
}

INSTANTIATE_TEST_SUITE_P(Clocks, ForwardStandWithPlankTest,
                         ::testing::Values("Steady", "SlowedInFlight", "SlowedWhileAiming"));

}  // namespace
}  // namespace app
