#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplayer.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/input/Keyboard.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

using VALMOR::LevelServices::LevelStepsController;

int Count(const std::vector<std::string>& lines, std::string_view fragment) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [fragment](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

LevelStepsController& Steps(ScenarioGame& game) {
    return game.level()
        ->gameObject()
        .GetComponent<platform::ScopeContext>()
        ->scope()
        ->Resolve<LevelStepsController>();
}

// Key G (with H held for a clear shot) down in one frame and up in the next.
void PressG(ScenarioGame& game, bool clear = false) {
    platform::Keyboard& keys = game.engine().keyboard();
    if (clear) keys.QueueKeyDown(platform::Key::H);
    keys.QueueKeyDown(platform::Key::G);
    game.Frames(1);
    keys.QueueKeyUp(platform::Key::G);
    keys.QueueKeyUp(platform::Key::H);
}

// The shipped game's first level (two steps, five balls), played by the built-in bot and key G.
class DiagnosticKeysTest : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    // Frames after the boot until the bot's ball is counted by the last ring of level 1, the bot
    // having scored the first step as well; -1 if it never is.
    static int FramesToTheLastScore(const std::filesystem::path& dataDirectory) {
        ScenarioGame game(dataDirectory, ScenarioGame::Shipped{});
        if (!game.BootToFirstLevel()) return -1;
        bool scored = false;
        Steps(game).OnBallGotInLastRing.Subscribe([&scored] { scored = true; });
        app::Autoplayer bot(1.0, 1);
        for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) {
            bot.Tick(game.engine());
            game.Frames(1);
            if (scored) return frame;
        }
        return -1;
    }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
};

// Key G in the frames around the one where a real ball goes through the last ring.
struct RaceCase {
    const char* name;
    int framesFromTheScore;
};

void PrintTo(const RaceCase& c, std::ostream* out) {
    *out << c.name;
}

class DiagnosticKeysRaceTest : public DiagnosticKeysTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(DiagnosticKeysRaceTest, KeyGRacingARealScoreOnTheLastStepFinishesTheLevelOnce) {
    platform::ScratchDirectory rehearsal;
    const int scoreFrame = FramesToTheLastScore(rehearsal.Path());
    ASSERT_GT(scoreFrame, 0) << "the bot scores both steps of level 1";
    log.Clear();

    // The same run again, one seed and one content: the ball goes in at the same frame.
    ScenarioGame game(dir.Path(), ScenarioGame::Shipped{});
    ASSERT_TRUE(game.BootToFirstLevel());
    app::Autoplayer bot(1.0, 1);
    const int keyFrame = scoreFrame + GetParam().framesFromTheScore;
    for (int frame = 0; frame <= scoreFrame + 5 * kFramesPerSecond; ++frame) {
        if (frame <= scoreFrame) bot.Tick(game.engine());
        if (frame == keyFrame) {
            PressG(game);
        } else {
            game.Frames(1);
        }
    }
    EXPECT_EQ(log.Count("Finished!"), 1);
    const std::vector<std::string> lines = game.JournalLines();
    EXPECT_EQ(Count(lines, R"("event":"level_finish")"), 1);
    EXPECT_EQ(Count(lines, R"("call":"level_completed")"), 1);
    EXPECT_EQ(Count(lines, R"(\"result\":\"Wwn\")"), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, DiagnosticKeysRaceTest,
                         ::testing::Values(RaceCase{"JustBefore", -6}, RaceCase{"InTheSameFrame", 0},
                                           RaceCase{"JustAfter", 6}, RaceCase{"DuringTheFinish", 90}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) { return info.param.name; });

TEST_F(DiagnosticKeysTest, KeyGAfterALossLeavesItALoss) {
    ScenarioGame game(dir.Path(), ScenarioGame::Shipped{});
    ASSERT_TRUE(game.BootToFirstLevel());
    bool lost = false;
    game.level()->OnLevelPreEnded.Subscribe([&lost](bool won) { lost = !won; });
    app::Autoplayer bot(0.0, 1);
    for (int frame = 0; frame < 120 * kFramesPerSecond && !lost; ++frame) {
        bot.Tick(game.engine());
        game.Frames(1);
    }
    ASSERT_TRUE(lost) << "the bot at skill 0 misses every ball";

    // The lose panel is up; G would play both steps out and win.
    for (int press = 0; press < 3; ++press) {
        PressG(game, press == 0);
        game.Frames(3 * kFramesPerSecond);
    }
    const std::vector<std::string> lines = game.JournalLines();
    EXPECT_EQ(Count(lines, R"("event":"level_finish")"), 1);
    EXPECT_EQ(Count(lines, R"(\"result\":\"Lose\")"), 1);
    EXPECT_EQ(Count(lines, R"(\"result\":\"Wwn\")"), 0);
    EXPECT_EQ(log.Count("Finished!"), 0);
    game.session().FlushStore();
    EXPECT_FALSE(platform::PrefsStore(dir / "prefs.json").HasKey("LastLevelPassed"));
}

// Key G in a player's window without --dev-keys, and in a headless run.
struct KeysCase {
    const char* name;
    bool diagnosticKeys;
    int stepsEnded;
};

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << c.name;
}

class DiagnosticKeysSettingTest : public DiagnosticKeysTest,
                                  public ::testing::WithParamInterface<KeysCase> {};

TEST_P(DiagnosticKeysSettingTest, DecidesWhetherKeyGEndsTheStep) {
    ScenarioGame game(dir.Path(), ScenarioGame::Shipped{GetParam().diagnosticKeys});
    ASSERT_TRUE(game.BootToFirstLevel());
    int ended = 0;
    Steps(game).OnEndingStep.Subscribe([&ended](bool) { ++ended; });
    PressG(game, true);
    game.Frames(3 * kFramesPerSecond);
    EXPECT_EQ(ended, GetParam().stepsEnded);
}

INSTANTIATE_TEST_SUITE_P(Runs, DiagnosticKeysSettingTest,
                         ::testing::Values(KeysCase{"Window", false, 0}, KeysCase{"Headless", true, 1}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

}  // namespace
}  // namespace scenarios
