/*
 * Checks the balls panel against the level's BallsLeftCounter: the number it prints, the shake on
 * a lost ball and the red pulse on the last one. One fixture has only a label and runs once for
 * each display mode. The other adds a body that can move and scale, and samples it frame by frame.
 * Both reach the budget through the level scope after boot and drive it by calling AtBallMissed
 * directly, without throwing a ball.
 */
#include "game/UI/UI_BallsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/BallSystems/BallsLeftCounter.h"
#include "game/UI/HudLevel.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {
namespace {

struct CounterCase {
    const char* name;
    // When set, the label reads one below the budget but never below zero: budgets 3, 2, 1, 0 read
    // 2, 1, 0, 0.
    bool showOneBallLess;
    // Right after the level's creation (budget 3), then after each of three misses.
    std::vector<std::string> labels;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

// The first fixture level (BallsLimit 3) with the counter in its HUD.
class UI_BallsPanelTest : public ::testing::TestWithParam<CounterCase> {
protected:
    void SetUp() override { ASSERT_TRUE(hud.Boot()); }

    platform::Text* label = nullptr;
    // GetParam is read when the level is built, so each case sets its own display mode before the
    // panel's first label.
    fixtures::HudLevel hud{1, [this](platform::Engine& e, platform::GameObject& root) {
                               platform::GameObject& canvas = e.CreateObject("HudCanvas", &root.transform());
                               canvas.AddComponent<platform::Canvas>();
                               platform::GameObject& panel =
                                   e.CreateObject("BallsPanel", &canvas.transform());
                               label = &panel.AddComponent<platform::Text>();
                               auto& balls = panel.AddComponent<UI_BallsPanel>();
                               balls.text = *label;
                               balls.showOneBallLess = GetParam().showOneBallLess;
                           }};
};

TEST_P(UI_BallsPanelTest, FollowsTheBudgetFromTheLevelsCreation) {
    auto& budget = hud.scope().Resolve<BallSystems::BallsLeftCounter>();
    // The first entry is taken before any miss, so it proves that the panel has already read the
    // starting budget.
    std::vector<std::string> labels{label->text};
    for (int miss = 0; miss < 3; ++miss) {
        // No frame runs between the miss and the reading, so the label has to change within the
        // call itself.
        budget.AtBallMissed(false);
        labels.push_back(label->text);
    }
    EXPECT_EQ(labels, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Budgets, UI_BallsPanelTest,
                         ::testing::Values(CounterCase{"TheBudget", false, {"3", "2", "1", "0"}},
                                           CounterCase{"OneBallLess", true, {"2", "1", "0", "0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same level with the panel on a drawn body, as the shipped counter has it.
class UI_BallsPanelLookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(hud.Boot()); }
    BallSystems::BallsLeftCounter& budget() { return hud.scope().Resolve<BallSystems::BallsLeftCounter>(); }
    void ExpectThePulseFrom(int missesToLastBall);

    UI_BallsPanel* panel = nullptr;
    platform::RectTransform* body = nullptr;
    fixtures::HudLevel hud{1, [this](platform::Engine& e, platform::GameObject& root) {
                               platform::GameObject& canvas = e.CreateObject("HudCanvas", &root.transform());
                               canvas.AddComponent<platform::Canvas>();
                               platform::GameObject& object =
                                   e.CreateObject("BallsPanel", &canvas.transform());
                               platform::GameObject& drawn = e.CreateObject("Body", &object.transform());
                               body = &drawn.AddComponent<platform::RectTransform>();
                               // The rest position is not zero, so a shake that ended at the
                               // origin instead of its starting place would fail.
                               body->anchoredPosition = {5.0f, 0.0f};
                               panel = &object.AddComponent<UI_BallsPanel>();
                               panel->text = drawn.AddComponent<platform::Text>();
                               panel->body = *body;
                           }};
};

TEST_F(UI_BallsPanelLookTest, ALostBallShakesThePanelForAMomentAndThenItRestsWhereItWas) {
    hud.Seconds(0.5);
    EXPECT_FLOAT_EQ(body->anchoredPosition.x, 5.0f) << "the count it starts with is no loss";
    budget().AtBallMissed(false);
    float widest = 0.0f;
    // The shake swings about the rest position, so the largest distance over 20 frames is kept
    // instead of one reading that might fall near the middle.
    for (int frame = 0; frame < 20; ++frame) {
        hud.Seconds(1.0 / 60.0);
        widest = std::max(widest, std::abs(body->anchoredPosition.x - 5.0f));
    }
    EXPECT_GT(widest, 0.4f * panel->shakePixels);
    EXPECT_LE(widest, panel->shakePixels);
    // By now the 20 frames and another whole shake length have passed, so the body must be back
    // exactly.
    hud.Seconds(panel->shakeSeconds);
    EXPECT_FLOAT_EQ(body->anchoredPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f) << "two balls left: no pulse";
}

// With a budget of 3: the ball after `missesToLastBall` misses is the last one.
void UI_BallsPanelLookTest::ExpectThePulseFrom(int missesToLastBall) {
    // Stops one miss short of the last ball. For 3 it misses twice and the budget is 1; for 2 it
    // misses once and the budget is 2.
    for (int miss = 0; miss + 1 < missesToLastBall; ++miss) budget().AtBallMissed(false);
    // A second is enough for the shakes of those misses to settle and for a pulse begun too early
    // to be seen.
    hud.Seconds(1.0);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f) << "two throws left: no pulse";
    EXPECT_EQ(panel->text->color, platform::Color::White());
    budget().AtBallMissed(false);
    float biggest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        hud.Seconds(1.0 / 60.0);
        // The scale rises and falls, so its peak over one second is compared with pulseScale,
        // while the colour has to stay red in every frame.
        biggest = std::max(biggest, body->transform().localScale().x);
        const platform::Color color = panel->text->color;
        EXPECT_GT(color.r, color.g + 0.2f) << "red all through the pulse";
    }
    EXPECT_NEAR(biggest, panel->pulseScale, 0.01f);
}

TEST_F(UI_BallsPanelLookTest, TheLastBallPulsesRedAtZeroWhenTheLossComesWithTheMissAfterIt) {
    // Here a ball is still thrown at a budget of zero, so the third miss, 3 to 0, brings the last
    // one.
    ExpectThePulseFrom(3);
    EXPECT_EQ(panel->Shown(), 0);
}

TEST_F(UI_BallsPanelLookTest, TheLastBallPulsesRedAtOneWhenTheLossComesAtZero) {
    // Set before the first miss, because it moves the last ball to a budget of 1, which is reached
    // after two misses.
    budget().loseImmediatelyOnZero = true;
    ExpectThePulseFrom(2);
    EXPECT_EQ(panel->Shown(), 1);
}

}  // namespace
}  // namespace VALMOR::UI
