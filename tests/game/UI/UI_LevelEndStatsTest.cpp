/*
 * Checks the card of level statistics shown after a win, in two parts. The label texts come from
 * the static Describe and are tested as a table of plain numbers, with no engine. The card's
 * movement is tested in a booted three-step level: it waits off screen, stays there after a loss
 * and slides in about a real second after a win. The level's elapsed time is set through the
 * engine's clock, so long levels need no long runs.
 */
#include "game/UI/UI_LevelEndStats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "game/UI/HudLevel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VALMOR {
namespace {

// One row of input to Describe with the four texts it must give. Goals are clear and dirty shots
// together, and both percentages are shares of the throws.
struct StatsCase {
    const char* name;
    double elapsedSeconds;
    int throws;
    int steps;
    int clearShots;
    int dirtyShots;
    UI_LevelEndStats::Labels expected;
};

void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

class UI_LevelEndStatsLabels : public ::testing::TestWithParam<StatsCase> {};

TEST_P(UI_LevelEndStatsLabels, ReadTheLevelsTimeSharesAndRating) {
    const StatsCase& c = GetParam();
    const UI_LevelEndStats::Labels labels =
        UI_LevelEndStats::Describe(c.elapsedSeconds, c.throws, c.steps, c.clearShots, c.dirtyShots);
    EXPECT_EQ(labels.timeSpent, c.expected.timeSpent);
    EXPECT_EQ(labels.fieldGoal, c.expected.fieldGoal);
    EXPECT_EQ(labels.perfectGoal, c.expected.perfectGoal);
    EXPECT_EQ(labels.total, c.expected.total);
}

// The rating averages three shares: clear shots per throw, goals per throw, and 5 s a step over
// the elapsed time, capped at 1. From 0.66 it is GOOD and from 0.33 OK. HalfPercentsRoundAway
// gives (0.125 + 0.125 + 5/10) / 3 = 0.25, a NOOB; MinutesAndSecondsUnpadded gives (1 + 1 + 5/65)
// / 3, about 0.69, so GOOD.
INSTANTIATE_TEST_SUITE_P(
    Levels, UI_LevelEndStatsLabels,
    ::testing::Values(
        // (0.6 + 1 + 1) / 3, about 0.87.
        StatsCase{"FiveStepsInTwentySeconds", 20.0, 5, 5, 3, 2, {"0:20", "100%", "60%", "GOOD"}},
        // (2/7 + 5/7 + 25/50) / 3 = 0.5.
        StatsCase{"FiveStepsInFiftySeconds", 50.0, 7, 5, 2, 3, {"0:50", "71%", "29%", "OK"}},
        // At exactly 5 s a step the time still scores in full.
        StatsCase{"AllCleanWithinTime", 25.0, 5, 5, 5, 0, {"0:25", "100%", "100%", "PRO"}},
        // (0.02 + 0.96 + 1) / 3 is 0.66 exactly in single precision; one clean goal fewer falls below.
        StatsCase{"ExactlyGood", 10.0, 50, 5, 1, 47, {"0:10", "96%", "2%", "GOOD"}},
        StatsCase{"JustBelowGood", 10.0, 50, 5, 0, 48, {"0:10", "96%", "0%", "OK"}},
        // (0 + 0.75 + 30/125) / 3 is 0.33 exactly; one goal fewer is a NOOB's.
        StatsCase{"ExactlyOk", 125.0, 4, 6, 0, 3, {"2:5", "75%", "0%", "OK"}},
        StatsCase{"JustBelowOk", 125.0, 4, 6, 0, 2, {"2:5", "50%", "0%", "NOOB"}},
        // 12.5% rounds up.
        StatsCase{"HalfPercentsRoundAway", 10.0, 8, 1, 1, 0, {"0:10", "13%", "13%", "NOOB"}},
        StatsCase{"MinutesAndSecondsUnpadded", 65.0, 1, 1, 1, 0, {"1:5", "100%", "100%", "GOOD"}},
        StatsCase{"PartSecondsDropped", 59.9, 1, 20, 0, 1, {"0:59", "100%", "0%", "GOOD"}},
        StatsCase{"TheHourIsDropped", 3700.0, 1, 1, 1, 0, {"1:40", "100%", "100%", "GOOD"}},
        // Steps scored with the diagnostic key and no throw: no share to speak of.
        StatsCase{"NoThrow", 10.0, 0, 5, 2, 3, {"0:10", "0%", "0%", "OK"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the card is placed by the template and where a win must bring it back to. Only x changes
// on the way; y is checked to stay the same.
constexpr float kShownX = -160.0f;
constexpr float kShownY = 40.0f;

// A level of three steps whose HUD carries the card at its authored place.
class UI_LevelEndStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(hud.Boot());
        // Subscribed before any test starts gameplay, so the start time is taken from the same
        // clock that SinceStart reads.
        hud.level().OnGameplayStart.Subscribe([this] { started = hud.engine().clock().Now(); });
        hud.level().OnLevelPreEnded.Subscribe([this](bool) { preEnded = true; });
    }

    float X() const { return rect->anchoredPosition.x; }
    double SinceStart() {
        return std::chrono::duration<double>(hud.engine().clock().Now() - started).count();
    }
    // Every step scored with the diagnostic call, each once its step is connected.
    void WinWithoutThrowing() {
        // Counting begins after boot, when the first step is already connected, so step 0 passes
        // at once and each later step waits for its own event. A score sent before its step is
        // connected would not count for that step.
        hud.steps().OnStartingStep.Subscribe([this] { ++connected; });
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(hud.game().RunUntil([this, step] { return connected == step; }));
            hud.steps().InvokeAtBallGotInRing();
        }
        // The pre-end follows the last score, and the callers measure the card's wait from it.
        ASSERT_TRUE(hud.game().RunUntil([this] { return preEnded; }));
    }

    platform::RectTransform* rect = nullptr;
    platform::Text* labels[4] = {};
    platform::DeviceClock::TimePoint started{};
    bool preEnded = false;
    int connected = 0;  // steps connected after the first
    // Comes after the members its callbacks write to, so they are set up before it and outlive it.
    UI::fixtures::HudLevel hud{
        3, [this](platform::Engine& e, platform::GameObject& root) {
            platform::GameObject& canvas = e.CreateObject("HudCanvas", &root.transform());
            canvas.AddComponent<platform::Canvas>();
            platform::GameObject& card = e.CreateObject("LevelEndStats", &canvas.transform());
            rect = &card.AddComponent<platform::RectTransform>();
            rect->anchoredPosition = {kShownX, kShownY};
            // The loop takes each pointer by reference, so the new labels are stored in the array
            // and not in a copy.
            for (platform::Text*& label : labels)
                label = &e.CreateObject("Label", &card.transform()).AddComponent<platform::Text>();
            auto& stats = card.AddComponent<UI_LevelEndStats>();
            stats.tmpTimeSpent = *labels[0];
            stats.tmpFieldGoal = *labels[1];
            stats.tmpPerfectGoal = *labels[2];
            stats.tmpTotal = *labels[3];
        }};
};

TEST_F(UI_LevelEndStatsTest, ALossNeverMovesTheCard) {
    EXPECT_EQ(X(), 500.0f) << "waits off screen from creation";
    EXPECT_EQ(rect->anchoredPosition.y, kShownY);
    hud.level().StartGameplay();
    hud.level().PreEndLevel(false);
    // Three seconds are well past the wait and slide of a win, so a card still at 500 is not
    // merely late.
    hud.Seconds(3.0);
    EXPECT_EQ(X(), 500.0f);
    EXPECT_EQ(labels[0]->text, "");
}

TEST_F(UI_LevelEndStatsTest, AWinSlidesItInARealSecondLaterWithTheLevelsLabels) {
    hud.level().StartGameplay();
    WinWithoutThrowing();
    // Half a second past a whole number at the pre-end, so a frame either way reads the same at the show.
    hud.engine().clock().Advance(124.5 - SinceStart());
    // At a fifth of normal speed a wait on game time would take five real seconds and fail the
    // check below.
    hud.engine().time().timeScale = 0.2f;

    // 57 frames, just short of a second; the 6 frames below bring it to 63, just past it.
    hud.Seconds(0.95);
    EXPECT_EQ(X(), 500.0f);
    EXPECT_EQ(labels[0]->text, "");
    hud.Seconds(0.1);
    EXPECT_LT(X(), 500.0f) << "the wait is real time";
    EXPECT_EQ(labels[0]->text, "2:5");
    EXPECT_EQ(labels[1]->text, "0%") << "a win without a throw";
    EXPECT_EQ(labels[2]->text, "0%");
    // Without a throw both shot shares are zero, so only the time share counts and the average is
    // about 0.04.
    EXPECT_EQ(labels[3]->text, "NOOB") << "(15 / 125.5) / 3";

    // Normal speed is restored before the rest of the slide is timed.
    hud.engine().time().timeScale = 1.0f;
    hud.Seconds(0.6);
    EXPECT_FLOAT_EQ(X(), kShownX);
    EXPECT_EQ(rect->anchoredPosition.y, kShownY);
}

}  // namespace
}  // namespace VALMOR
