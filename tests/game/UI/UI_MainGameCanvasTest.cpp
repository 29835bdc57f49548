/*
 * Checks the main game canvas from finger to event: a touch on the button's place has to pass
 * through the event system and raise continue after a win or restart after a loss. The fixture
 * builds the authored canvas on a portrait screen and counts both events. Taps are made too early
 * as well as in time, so the tests also show that a hidden panel or button takes no press.
 */
#include "game/UI/UI_MainGameCanvas.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/Money/UI_StepMoneyRewardPanel.h"
#include "game/UI/AuthoredMainGameCanvas.h"
#include "game/UI/UI_ResultPanel.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneGraph.h"
#include "platform/screen/Screen.h"
#include "platform/ui/EventSystem.h"

namespace VALMOR::UI {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The level's canvas on a phone screen, with the project's event system routing fingers to it.
class UI_MainGameCanvasTest : public ::testing::Test {
protected:
    UI_MainGameCanvasTest() {
        // The size is set before the canvas is built and laid out, since the taps land at a fixed
        // spot on the screen.
        engine.screen().SetSize(1080, 1920);
        engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();
        {
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            ui = fixtures::AuthoredMainGameCanvas::Build(engine);
        }
        ui.canvas->OnContinuePressed.Subscribe([this] { ++continues; });
        ui.canvas->OnRestartPressed.Subscribe([this] { ++restarts; });
        engine.Frame(kFrame);
    }

    void Seconds(double seconds) {
        // Adding a half rounds to the nearest frame; a bare cast would lose one whenever the
        // product came out just under a whole number.
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    // A finger down and up on the buttons' spot.
    void Tap() {
        engine.touch().Press(0, fixtures::AuthoredMainGameCanvas::kButtonSpot);
        // Down and up fall in separate frames, so the event system sees a full press and release.
        engine.Frame(kFrame);
        engine.touch().Release(0);
        engine.Frame(kFrame);
    }

    // Declared before ui, so the engine is there to build into and is destroyed after it.
    platform::Engine engine;
    fixtures::AuthoredMainGameCanvas ui;
    int continues = 0;
    int restarts = 0;
};

TEST_F(UI_MainGameCanvasTest, ALevelStartsWithTheResultPanelHidden) {
    EXPECT_FALSE(ui.resultPanel->gameObject().activeSelf());
    EXPECT_EQ(ui.canvas->StepMoneyRewardPanel().get(), ui.rewardPanel);
    Tap();
    EXPECT_EQ(continues + restarts, 0);

    // Showing the panel and hiding it again must return it to the state it started in.
    ui.canvas->ToggleWinPanel(true);
    ui.canvas->ToggleWinPanel(false);
    EXPECT_FALSE(ui.resultPanel->gameObject().activeSelf());
}

struct PressCase {
    const char* name;
    bool win;
    double reveal;  // seconds until the button shows
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the plain fixture, so both kinds of test share its setup and taps.
class UI_MainGameCanvasPressTest : public UI_MainGameCanvasTest,
                                   public ::testing::WithParamInterface<PressCase> {};

TEST_P(UI_MainGameCanvasPressTest, ThePanelsButtonIsPressedThroughTheEventSystem) {
    const PressCase& c = GetParam();
    if (c.win) {
        ui.canvas->ToggleWinPanel(true);
    } else {
        ui.canvas->ToggleLosePanel(true);
    }
    // For a reveal at 2.0 s, frame 120, the first tap ends at frame 110 and the second begins at
    // 122. The two taps thus fall close on either side of the reveal.
    Seconds(c.reveal - 0.2);
    Tap();
    EXPECT_EQ(continues + restarts, 0) << "nothing to press before the button shows";

    Seconds(0.2);
    Tap();
    // Both counters are checked, so a button that raised the other event, or raised its own twice,
    // would fail.
    EXPECT_EQ(continues, c.win ? 1 : 0);
    EXPECT_EQ(restarts, c.win ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Results, UI_MainGameCanvasPressTest,
                         ::testing::Values(PressCase{"WinOffersContinue", true, 2.0},
                                           PressCase{"LoseOffersRestart", false, 1.0}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace VALMOR::UI
