#include "game/UI/UI_BallsPanel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/BallSystems/BallsLeftCounter.h"
#include "game/UI/HudLevel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace VALMOR::UI {
namespace {

struct CounterCase {
    const char* name;
    bool showOneBallLess;
    // Right after the level's creation (budget 3), then after each of three misses.
    std::vector<std::string> labels;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

// The first fixture level (BallsLimit 3) with the counter in its HUD.
class UI_BallsPanelTest : public ::testing::TestWithParam<CounterCase> {
protected:
    void SetUp() override { ASSERT_TRUE(hud.Boot()); }

    platform::Text* label = nullptr;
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
    std::vector<std::string> labels{label->text};
    for (int miss = 0; miss < 3; ++miss) {
        budget.AtBallMissed(false);
        labels.push_back(label->text);
    }
    EXPECT_EQ(labels, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Budgets, UI_BallsPanelTest,
                         ::testing::Values(CounterCase{"TheBudget", false, {"3", "2", "1", "0"}},
                                           CounterCase{"OneBallLess", true, {"2", "1", "0", "0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::UI
