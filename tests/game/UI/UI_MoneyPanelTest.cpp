/*
 * Drives a UI_MoneyPanel with a real save store and an engine stepped by hand, and compares the
 * label's text and scale with each balance. The fixture builds the scene but runs no frame, so
 * each test steps one frame before it changes the balance. From there SetCoins is the input: the
 * text is read straight after the call, and the scale after more frames.
 */
#include "game/UI/UI_MoneyPanel.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/Core/Save/SaverProject.h"
#include "game/Core/Save/SimpleSaver.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/store/PrefsStore.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Text.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::UI {
namespace {

using Core::Save::SimpleSaver;

constexpr double kFrame = 1.0 / 60.0;

// The save store of the project scope on an empty prefs file, and the balance display in the scene.
class UI_MoneyPanelTest : public ::testing::Test {
protected:
    UI_MoneyPanelTest() {
        // The 150 given here is the balance that the first test expects on the label.
        saver = &Core::Save::testing::StartSaverProject(project, prefs, 150);

        platform::GameObject& root = engine.CreateObject("MoneyPanel");
        label = &engine.CreateObject("Balance", &root.transform()).AddComponent<platform::Text>();
        panel = &root.AddComponent<UI_MoneyPanel>();
        panel->textTMP = *label;
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just below a whole number
        // loses none: 0.1 s gives 6 frames and 0.25 s gives 15.
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    float Scale() const { return label->transform().localScale().x; }

    // Members are destroyed in reverse order, so the project scope goes before the engine it was
    // built on, and the prefs store before its directory.
    platform::LogCapture log;
    platform::ScratchDirectory directory;
    platform::PrefsStore prefs{directory / "prefs.json"};
    platform::Engine engine;
    platform::Scope project{engine, "Project"};
    SimpleSaver* saver = nullptr;
    platform::Text* label = nullptr;
    UI_MoneyPanel* panel = nullptr;
};

TEST_F(UI_MoneyPanelTest, ShowsTheSavedBalanceWhenItStartsWithoutAPunch) {
    engine.Frame(kFrame);
    EXPECT_EQ(label->text, "150");
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UI_MoneyPanelTest, EveryBalanceChangeUpdatesTheLabelAndPunchesIt) {
    engine.Frame(kFrame);
    // An unchanged balance is announced too, and punches all the same.
    for (int balance : {400, 400, -20}) {
        saver->SetCoins(balance);
        EXPECT_EQ(label->text, std::to_string(balance));
        // Six frames in, the punch must still be running, within 0.15 of unit scale; the 0.4 s
        // below bring the total to 0.5 s, by when it must be over.
        Seconds(0.1);
        EXPECT_NE(Scale(), 1.0f) << balance;
        EXPECT_GT(Scale(), 0.85f);
        EXPECT_LT(Scale(), 1.15f);
        Seconds(0.4);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << balance;
    }
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(UI_MoneyPanelTest, ARunningPunchIsReplacedNotStacked) {
    engine.Frame(kFrame);
    saver->SetCoins(200);
    Seconds(0.1);
    ASSERT_NE(Scale(), 1.0f);
    saver->SetCoins(250);
    // No frame runs between SetCoins and this check, so the scale has to be reset inside the call
    // itself.
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the new punch starts from unit scale";
    EXPECT_EQ(label->text, "250");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "ends where it started, so nothing of the old punch is left";
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(UI_MoneyPanelTest, DestroyedPanelNoLongerFollowsTheBalance) {
    engine.Frame(kFrame);
    platform::GameObject& root = panel->gameObject();
    // The label is a child of this root, so neither it nor the panel may be used from here on; the
    // tween count is what can still be checked.
    engine.Destroy(root);
    engine.Frame(kFrame);
    saver->SetCoins(999);
    Seconds(0.5);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace VALMOR::UI
