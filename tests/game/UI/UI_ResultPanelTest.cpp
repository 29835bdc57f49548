/*
 * Checks what a finished level puts on screen: the strip's state at once, then a single button
 * after a delay in real time. The fixture builds the authored canvas, the tests ask for a result
 * and step whole frames, and the buttons' active flags and the strip's state tell how far the
 * reveal has come. A probe component records the order in which the buttons are switched off.
 */
#include "game/UI/UI_ResultPanel.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/UI/AuthoredMainGameCanvas.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::UI {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes down its object's name each time the object goes inactive.
class DeactivationProbe final : public platform::Component {
public:
    // Borrowed, and dereferenced without a check in OnDisable, so it must be set before the object
    // first goes inactive.
    std::vector<std::string>* log = nullptr;

protected:
    void OnDisable() override { log->push_back(gameObject().name()); }
};

class UI_ResultPanelTest : public ::testing::Test {
protected:
    UI_ResultPanelTest() {
        // The batch lives until the constructor ends, so the whole canvas is built inside it.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        ui = fixtures::AuthoredMainGameCanvas::Build(engine);
    }

    // Real seconds, in whole frames: the engine's frame time is real time whatever the time scale.
    void RealSeconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    // Reads the button's own flag only; whether its parents are active makes no difference here.
    static bool Shown(const platform::Animator* button) { return button->gameObject().activeSelf(); }

    platform::Engine engine;
    fixtures::AuthoredMainGameCanvas ui;
};

struct RevealCase {
    const char* name;
    bool win;
    float timeScale;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by name instead of
// as raw bytes.
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

class UI_ResultPanelRevealTest : public UI_ResultPanelTest,
                                 public ::testing::WithParamInterface<RevealCase> {};

// Slow motion may still be on when the level ends; the button comes on real time all the same.
TEST_P(UI_ResultPanelRevealTest, TheButtonThatFitsComesAfterItsDelayInRealTime) {
    const RevealCase& c = GetParam();
    // Set before the result is asked for, so the whole reveal runs under this scale. At 0 game
    // time stands still, and a delay counted in it would never end.
    engine.time().timeScale = c.timeScale;
    if (c.win) {
        ui.canvas->ToggleWinPanel(true);
    } else {
        ui.canvas->ToggleLosePanel(true);
    }
    const double delay = c.win ? 2.0 : 1.0;
    platform::Animator* offered = c.win ? ui.continueButton : ui.restartButton;
    platform::Animator* other = c.win ? ui.restartButton : ui.continueButton;

    EXPECT_TRUE(ui.resultPanel->gameObject().activeSelf());
    EXPECT_EQ(ui.strip->CurrentStateName(), c.win ? "ShowVictory" : "ShowLose");
    EXPECT_FALSE(Shown(offered));
    EXPECT_FALSE(Shown(other));

    // The two waits bracket the delay by 0.1 s on each side: a win is checked at 1.9 s and 2.1 s,
    // a loss at 0.9 s and 1.1 s.
    RealSeconds(delay - 0.1);
    EXPECT_FALSE(Shown(offered)) << "the strip plays alone first";
    RealSeconds(0.2);
    EXPECT_TRUE(Shown(offered));
    EXPECT_EQ(offered->CurrentStateName(), "ShowButton");
    EXPECT_EQ(ui.strip->CurrentStateName(), c.win ? "ShowVictory" : "ShowLose");

    // Three more seconds exceed both delays, so a second button that was merely late would show
    // up.
    RealSeconds(3.0);
    EXPECT_FALSE(Shown(other)) << "the panel offers one button only";
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Results, UI_ResultPanelRevealTest,
    ::testing::Values(RevealCase{"WinPaused", true, 0.0f}, RevealCase{"WinInSlowMotion", true, 0.2f},
                      RevealCase{"WinAtNormalSpeed", true, 1.0f}, RevealCase{"LosePaused", false, 0.0f},
                      RevealCase{"LoseAtNormalSpeed", false, 1.0f}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST_F(UI_ResultPanelTest, ButtonsGoOffContinueFirstAsTheStripStarts) {
    std::vector<std::string> log;
    for (platform::Animator* button : {ui.continueButton, ui.restartButton}) {
        button->gameObject().AddComponent<DeactivationProbe>().log = &log;
    }
    ui.canvas->ToggleLosePanel(true);
    // A probe writes only when an active object goes inactive, so two entries also show that both
    // buttons were active until now.
    EXPECT_EQ(log, (std::vector<std::string>{"ButtonContinue", "ButtonRestart"}));
    // The second result of a panel already on screen hides its button again before the strip replays.
    RealSeconds(1.5);
    // 1.5 s is past the one-second delay of a loss, so the restart button is there to be hidden.
    ASSERT_TRUE(Shown(ui.restartButton));
    log.clear();
    ui.resultPanel->ShowWinPanel();
    // The continue button is already inactive, so switching it off again leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"ButtonRestart"}));
    EXPECT_FALSE(Shown(ui.restartButton));
    EXPECT_EQ(ui.strip->CurrentStateName(), "ShowVictory");
}

}  // namespace
}  // namespace VALMOR::UI
