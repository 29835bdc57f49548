/*
 * Drives the reward panel frame by frame and checks its label, scale, colour, height and opacity
 * at chosen moments. A changed sum makes the label pop and fades a hidden panel in; a banked sum
 * waits, reports back and flies up; a lost sum shakes, turns negative and drops. The tests lean on
 * these timings, above all where one animation interrupts another. The last test uses the shipped
 * level to check that the reward's events reach the panel.
 */
#include "game/Money/UI_StepMoneyRewardPanel.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/Money/StepMoneyReward.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Money {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 1e-4f;

const platform::Color kPositive{0.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kHighlighted{1.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kNegative{1.0f, 0.0f, 0.0f, 1.0f};
// Away from the origin, so a flight that ends at zero instead of the authored place would show.
const platform::Vector3 kRest{10.0f, -40.0f, 0.0f};

void ExpectColorNear(const platform::Color& actual, const platform::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

// The panel as authored: a group on the root and the sum label on a child, wired before creation.
class UI_StepMoneyRewardPanelTest : public ::testing::Test {
protected:
    UI_StepMoneyRewardPanelTest() {
        // The batch stays open until the constructor returns, by which time the label, group and
        // colours are all assigned.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::GameObject& root = engine.CreateObject("StepMoneyRewardPanel");
        group = &root.AddComponent<platform::CanvasGroup>();
        platform::GameObject& labelObject = engine.CreateObject("Label", &root.transform());
        labelObject.transform().SetLocalPosition(kRest);
        label = &labelObject.AddComponent<platform::Text>();
        // Not empty, so that finding an empty label later proves the panel cleared it.
        label->text = "authored";
        label->color = kPositive;
        panel = &root.AddComponent<UI_StepMoneyRewardPanel>();
        panel->textTMP = *label;
        panel->canvasGroup = *group;
        panel->positiveColor = kPositive;
        panel->positiveHighlightedColor = kHighlighted;
        panel->negativeColor = kNegative;
    }

    // Steps whole frames and rounds to the nearest: 0.1 s is 6 frames, and 0.375 s is 22.5, which
    // becomes 23. This is unscaled time; game time passes more slowly when timeScale is below 1.
    void Seconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    // The first text the label shows over the next `frames` frames other than `expected`, with its
    // frame; empty if there is none.
    std::string TextOtherThan(const std::string& expected, int frames) {
        // Looks at the label before the first frame and after each one, so `frames` steps give
        // frames + 1 checks and a wrong text set immediately is caught as frame 0.
        for (int frame = 0; frame <= frames; ++frame) {
            if (label->text != expected) return fmt::format("\"{}\" at frame {}", label->text, frame);
            if (frame < frames) engine.Frame(kFrame);
        }
        return "";
    }
    float Scale() const { return label->transform().localScale().x; }
    float Y() const { return label->transform().localPosition().y; }

    platform::Engine engine;
    platform::CanvasGroup* group = nullptr;
    platform::Text* label = nullptr;
    UI_StepMoneyRewardPanel* panel = nullptr;
};

TEST_F(UI_StepMoneyRewardPanelTest, StartsHiddenWithAnEmptyLabel) {
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(group->alpha, 0.0f);
}

// The default pop takes 0.4 s: the scale climbs to 1.3 at 0.2 s, where text and highlight colour
// are also in place, and is back at 1 with the normal colour at 0.4 s. The fade runs alongside on
// its own length.
TEST_F(UI_StepMoneyRewardPanelTest, FirstSumFadesInAndPops) {
    panel->AtValueChanged(25);
    Seconds(0.1);
    EXPECT_EQ(label->text, "") << "the text switches halfway through the pop";
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.3f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);

    Seconds(0.1);  // the peak
    EXPECT_EQ(label->text, "+25$");
    EXPECT_NEAR(Scale(), 1.3f, kTolerance);
    ExpectColorNear(label->color, kHighlighted);

    Seconds(0.1);
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.3f);

    Seconds(0.1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    ExpectColorNear(label->color, kPositive);
    EXPECT_EQ(label->text, "+25$");
    // The fade-in starts at the next tween update and lasts 0.5 s.
    Seconds(0.1 + 1.0 / 60.0);
    // By now 24 + 7 = 31 frames have passed: 30 for the half-second fade and one for its late
    // start.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// A new sum first brings the running pop to its end state, then starts its own. If it merely
// stopped the old one, the label could be left enlarged, highlighted or without the sum it was
// about to show.
TEST_F(UI_StepMoneyRewardPanelTest, QuickBouncesRestartThePopAndEndOnTheLatestSum) {
    panel->AtValueChanged(25);
    Seconds(0.05);
    panel->AtValueChanged(50);
    // The interrupted pop settles on the sum it was showing.
    EXPECT_EQ(label->text, "+25$");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    ExpectColorNear(label->color, kPositive);
    const float alphaAtSecondBounce = group->alpha;

    // 0.25 s is past the new pop's halfway switch at 0.2 s, so the second sum is visible although
    // the pop is still running.
    Seconds(0.25);
    EXPECT_EQ(label->text, "+50$");
    EXPECT_GT(group->alpha, alphaAtSecondBounce) << "an increase while shown does not restart the fade-in";
    panel->AtValueChanged(250);
    // The third sum waits for its own switch; until then the label keeps the second.
    EXPECT_EQ(label->text, "+50$");
    Seconds(0.5);
    EXPECT_EQ(label->text, "+250$");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    ExpectColorNear(label->color, kPositive);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Both fractions are of the whole duration. With 1 s, the peak falls at 0.25 s and the text switch
// at 0.75 s, so the label is still empty at 0.70 s and filled at 0.80 s. The two moments are
// independent of each other.
TEST_F(UI_StepMoneyRewardPanelTest, TimingFollowsTheAuthoredFractions) {
    panel->valueChangeAnimationDuration = 1.0f;
    panel->scaleTimingPercentage = 0.25f;
    panel->textChangeTimingPercentage = 0.75f;
    panel->AtValueChanged(7);
    Seconds(0.25);
    EXPECT_NEAR(Scale(), 1.3f, kTolerance);
    EXPECT_EQ(label->text, "");
    Seconds(0.45);
    EXPECT_EQ(label->text, "");
    Seconds(0.1);
    EXPECT_EQ(label->text, "+7$");
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UI_StepMoneyRewardPanelTest, ZeroSumClearsTheLabelAndShowsNothing) {
    panel->AtValueChanged(25);
    Seconds(0.5);
    panel->AtValueChanged(0);
    // Cleared within the call itself, with no pop to wait for; the second look half a second later
    // shows that nothing writes a text afterwards.
    EXPECT_EQ(label->text, "");
    Seconds(0.5);
    EXPECT_EQ(label->text, "");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "a zero sum does not hide a shown panel";
}

TEST_F(UI_StepMoneyRewardPanelTest, ZeroSumOnAHiddenPanelDoesNotFadeIn) {
    panel->AtValueChanged(0);
    Seconds(0.5);
    EXPECT_EQ(group->alpha, 0.0f);
    // Opacity alone could miss a tween that is still running without effect, so the count is
    // checked too.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// The callback comes on the 60th frame, before the flight, so whoever waits for it need not wait
// for the panel to disappear. The flight then takes 0.75 s; the two steps of 0.375 s are 23 frames
// each, 46 in all, one more than its 45.
TEST_F(UI_StepMoneyRewardPanelTest, BankedSumFliesUpAndFadesOutAfterOneSecond) {
    panel->AtValueChanged(250);
    Seconds(0.5);
    int banked = 0;
    panel->AtGotMoney(250, [&] { ++banked; });

    Seconds(59.0 / 60.0);
    EXPECT_EQ(banked, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Seconds(1.0 / 60.0);
    EXPECT_EQ(banked, 1);

    Seconds(0.375);
    EXPECT_GT(Y(), kRest.y + 50.0f) << "flies up 100 units with an easing-out";
    EXPECT_LT(Y(), kRest.y + 100.0f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);

    Seconds(0.375);
    EXPECT_FLOAT_EQ(Y(), kRest.y) << "put back at its place when the flight ends";
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(label->text, "+250$") << "keeps its last text while hidden";

    // Waits well beyond the end to show that the callback is not repeated and no tween lingers.
    Seconds(2.0);
    EXPECT_EQ(banked, 1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// At half speed the one-second wait lasts two real seconds: 1.9 s is 0.95 s of game time, and the
// further 0.2 s brings it to 1.05 s. The callback is also owed for a sum of 0.
TEST_F(UI_StepMoneyRewardPanelTest, BankingWaitsOnGameTime) {
    engine.time().timeScale = 0.5f;
    int banked = 0;
    panel->AtGotMoney(0, [&] { ++banked; });
    Seconds(1.9);
    EXPECT_EQ(banked, 0);
    Seconds(0.2);
    EXPECT_EQ(banked, 1);
}

TEST_F(UI_StepMoneyRewardPanelTest, LostSumShakesThenDropsAndFadesOut) {
    panel->AtValueChanged(40);
    Seconds(0.5);
    panel->AtLostMoney(40);
    EXPECT_EQ(label->text, "-40$");

    // The shake goes both ways around 1, so the largest distance from 1 over its 0.1 s is measured
    // rather than one frame's value.
    float swing = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        engine.Frame(kFrame);
        swing = std::max(swing, std::abs(Scale() - 1.0f));
    }
    EXPECT_GT(swing, 0.05f) << "the shake";
    EXPECT_LE(swing, 0.3f + kTolerance);
    EXPECT_NEAR(Scale(), 1.0f, kTolerance);
    ExpectColorNear(label->color, kNegative);
    // The drop has not begun yet: the shake plays in place at full opacity.
    EXPECT_FLOAT_EQ(Y(), kRest.y);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // About 0.575 s after the loss the label is more than halfway down, and by 0.95 s it is back
    // at its place, invisible.
    Seconds(0.1 + 0.375);
    EXPECT_LT(Y(), kRest.y - 50.0f);
    EXPECT_GT(Y(), kRest.y - 100.0f);
    EXPECT_LT(group->alpha, 1.0f);

    Seconds(0.375);
    EXPECT_FLOAT_EQ(Y(), kRest.y);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(label->text, "-40$");
}

// An interrupted pop settles on its own sum and the positive colour, so the loss has to have the
// last word on both. At 0.05 s the pop has yet to write "+25$"; at 0.3 s it has written it but is
// still shrinking. The 90 frames, 1.5 s, outlast the fade-out.
TEST_F(UI_StepMoneyRewardPanelTest, ASumLostWhileItsPopRunsReadsMinusDuringAndAfterThePop) {
    // Before the pop's text switch, and after it.
    for (const double lostAfter : {0.05, 0.3}) {
        // Names the delay in a failure message, since both rounds share the same expectations. The
        // second round also starts from a panel that has just faded out.
        SCOPED_TRACE(lostAfter);
        panel->AtValueChanged(25);
        Seconds(lostAfter);
        panel->AtLostMoney(25);
        EXPECT_EQ(TextOtherThan("-25$", 90), "") << "until the panel has faded out";
        ExpectColorNear(label->color, kNegative);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    }
}

// The wait before the drop is 0.2 s and the drop 0.75 s. The frozen half second uses up the wait,
// so 0.8 s of game time is enough afterwards; if the wait ran on game time too, 0.95 s would be
// needed and the panel would still be visible.
TEST_F(UI_StepMoneyRewardPanelTest, DropStartsAfterRealTimeEvenWhenTheGameIsFrozen) {
    panel->AtValueChanged(40);
    Seconds(0.5);
    engine.time().timeScale = 0.0f;
    panel->AtLostMoney(40);
    Seconds(0.5);
    // The delay ran out on real time; the drop and the fade wait for game time.
    EXPECT_FLOAT_EQ(Y(), kRest.y);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    engine.time().timeScale = 1.0f;
    Seconds(0.8);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(UI_StepMoneyRewardPanelTest, LostSumOfZeroChangesNothing) {
    panel->AtValueChanged(40);
    Seconds(0.6);
    // The fade-in and pop must be over first, or a tween counted after the loss could be one of
    // theirs.
    ASSERT_EQ(engine.tweens().ActiveCount(), 0);
    panel->AtLostMoney(0);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    Seconds(1.5);
    EXPECT_EQ(label->text, "+40$");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    ExpectColorNear(label->color, kPositive);
    EXPECT_FLOAT_EQ(Y(), kRest.y);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

// The loss is 0.3 s old here and its fade-out has begun. A fade-out left running would finish
// during the next second and hide the new sum.
TEST_F(UI_StepMoneyRewardPanelTest, NextThrowDuringTheFadeOutShowsThePanelAgain) {
    panel->AtValueChanged(40);
    Seconds(0.5);
    panel->AtLostMoney(40);
    Seconds(0.3);  // fading out until 0.95 s
    ASSERT_LT(group->alpha, 1.0f);
    panel->AtValueChanged(25);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(label->text, "+25$");
}

// The shipped level's panel, fed by its own reward connector: a hit pays, and the ball is lost while
// the pop runs (a red "+25$" falling away is what a player saw).
TEST(UI_StepMoneyRewardPanelShippedTest, ALossDuringThePopReadsMinus) {
    // Declared before the game, so the directory is destroyed after it.
    platform::ScratchDirectory dir;
    scenarios::ScenarioGame game(dir.Path(), scenarios::ScenarioGame::Shipped{});
    ASSERT_TRUE(game.BootToFirstLevel());
    StepMoneyReward* reward = game.engine().FindObjectOfType<StepMoneyReward>();
    UI::UI_MainGameCanvas* canvas = game.engine().FindObjectOfType<UI::UI_MainGameCanvas>();
    ASSERT_TRUE(reward && canvas);
    const platform::Text& label = *canvas->StepMoneyRewardPanel()->textTMP;

    // Raises the reward's events directly, without a ball, so the test covers the link from reward
    // to panel and the order in which the two sums arrive.
    reward->OnMoneyChanged.Raise(25);
    game.Frames(3);
    reward->OnLostMoney.Raise(25);
    // The first check comes before any frame runs: the minus has to be there as soon as the loss
    // is raised.
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_EQ(label.text, "-25$") << "frame " << frame;
        game.Frames(1);
    }
}

}  // namespace
}  // namespace VALMOR::Money
