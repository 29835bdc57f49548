/*
 * Steps the loading screen's fades frame by frame and checks alpha, canvas state and callbacks at
 * exact frame counts. A fade lasts in proportion to the alpha it still has to cover, and a new
 * fade stops the one that is running. Callbacks belong to a direction: those of an interrupted
 * fade-out wait until a later fade-out completes. The fixture starts hidden, and a shared journal
 * records the order in which callbacks run.
 */
#include "game/Core/UI/UI_LoadingScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace VALMOR::Core::UI {
namespace {

// Frames of 1/16 s and durations in sixteenths keep the fade arithmetic exact in floats.
constexpr double kFrame = 1.0 / 16.0;

class UI_LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.LoadingScreenFadeInDuration = 0.5f;   // 8 frames for a full fade
        settings.LoadingScreenFadeOutDuration = 1.0f;  // 16 frames
        // Disabled canvas and alpha 0 are the hidden state, so a test that needs an opaque screen
        // first calls FadeIn with true, which completes at once.
        canvas.SetEnabled(false);
        group.alpha = 0.0f;
        screen.canvas = canvas;
        screen.canvasGroup = group;
        screen.Construct(settings);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Appends `name` to the journal when called.
    std::function<void()> Note(std::string name) {
        return [this, name] { journal.push_back(name); };
    }

    // The settings are declared before the engine and so outlive the screen that was constructed
    // with them. The references below point into objects the engine owns, so they must come after
    // it.
    ConfigAssets::SO_BasicSettings settings;
    platform::Engine engine;
    platform::GameObject& object = engine.CreateObject("LoadingScreen");
    platform::Canvas& canvas = object.AddComponent<platform::Canvas>();
    platform::CanvasGroup& group = object.AddComponent<platform::CanvasGroup>();
    UI_LoadingScreen& screen = object.AddComponent<UI_LoadingScreen>();
    std::vector<std::string> journal;
};

TEST_F(UI_LoadingScreenTest, ZeroDurationCompletesInsideTheCall) {
    screen.FadeIn(Note("in"), true);
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(canvas.enabled());
    EXPECT_TRUE(screen.IsFullyFadeIn());
    EXPECT_FALSE(screen.IsFullyFadeOut());

    // Already opaque: the next fade-in's callback runs at once, and nothing is left running.
    screen.FadeIn(Note("again"));
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "again"}));
    Frames(20);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // A fade-out from alpha 0 is zero-length too.
    group.alpha = 0.0f;
    screen.FadeOut(Note("out"));
    EXPECT_EQ(journal.back(), "out");
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(screen.IsFullyFadeOut());
    EXPECT_FALSE(screen.IsFullyFadeIn());
}

TEST_F(UI_LoadingScreenTest, FadeOutShowsTheStartAlphaFirstAndDisablesTheCanvasAtTheEnd) {
    screen.FadeIn({}, true);
    screen.FadeOut(Note("out"));
    EXPECT_FALSE(screen.IsFullyFadeIn()) << "cleared as the fade-out begins";
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "the first frame shows the start alpha";
    // Each frame takes away 1/16, so alpha is 0.9375 after the first frame and 0.0625 after the
    // fifteenth. The canvas must stay enabled until the last step, or the end of the fade would
    // not be seen.
    for (int frame = 1; frame < 16; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(group.alpha, 1.0f - frame / 16.0f) << frame;
        EXPECT_TRUE(canvas.enabled()) << frame;
        EXPECT_TRUE(journal.empty()) << frame;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(screen.IsFullyFadeOut());
    EXPECT_EQ(journal, std::vector<std::string>{"out"});
}

TEST_F(UI_LoadingScreenTest, FadeInEnablesTheCanvasAtOnceAndLastsForTheMissingAlpha) {
    group.alpha = 0.25f;
    screen.FadeIn(Note("in"));  // (1 - 0.25) x 0.5 s = 6 frames
    EXPECT_TRUE(canvas.enabled());
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    Frames(5);
    // Five of six frames cover 5/6 of the missing 0.75, which puts alpha at 0.875.
    EXPECT_FLOAT_EQ(group.alpha, 0.25f + 5.0f / 6.0f * 0.75f);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
}

TEST_F(UI_LoadingScreenTest, FadeInHalfWayThroughAFadeOutKeepsTheFadeOutCallbacksPending) {
    screen.FadeIn({}, true);
    screen.FadeOut(Note("first out"));
    Frames(8);
    ASSERT_FLOAT_EQ(group.alpha, 0.5f);

    screen.FadeIn(Note("in"));  // (1 - 0.5) x 0.5 s = 4 frames, from 0.5
    EXPECT_FALSE(screen.IsFullyFadeOut());
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    Frames(3);
    // Three of the four frames add 0.375 to 0.5. A fade-out still running alongside would pull the
    // value lower.
    EXPECT_FLOAT_EQ(group.alpha, 0.875f) << "the fade-out was stopped";
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
    // The stopped fade-out had 8 frames left, so 30 are more than enough for it to finish if it
    // were still alive.
    Frames(30);
    EXPECT_EQ(journal, std::vector<std::string>{"in"}) << "the stopped fade-out never completes";

    screen.FadeOut(Note("second out"));
    Frames(16);
    // The callback of the interrupted fade-out runs now, ahead of the newer one, in the order in
    // which they were asked for.
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "first out", "second out"}));
    EXPECT_FALSE(canvas.enabled());

    // Callbacks run once: the next fade-out has only its own.
    screen.FadeIn({}, true);
    screen.FadeOut(Note("third out"));
    Frames(16);
    EXPECT_EQ(journal.back(), "third out");
    // Four entries in total: the earlier callbacks were dropped once they had run.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(UI_LoadingScreenTest, TimeScaleZeroHoldsTheFade) {
    screen.FadeIn({}, true);
    screen.FadeOut(Note("out"));
    Frames(4);
    engine.time().timeScale = 0.0f;
    // Four frames bring alpha to 0.75, the hundred at scale zero count for nothing, and the twelve
    // after them complete the sixteen.
    Frames(100);
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    EXPECT_TRUE(journal.empty());
    engine.time().timeScale = 1.0f;
    Frames(12);
    EXPECT_EQ(journal, std::vector<std::string>{"out"});
}

TEST_F(UI_LoadingScreenTest, CallbackMayStartTheOtherFade) {
    // The level change's pattern: opaque, then at once the way back.
    screen.FadeIn([this] { screen.FadeOut(Note("out")); }, true);
    // The fade-out has already begun inside the FadeIn call, but alpha stays at 1 until a frame
    // runs. It then takes the full 16 frames.
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    Frames(15);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"out"});

    // A fade started from a completed fade's callback is still the one that a new fade stops.
    screen.FadeIn([this] { screen.FadeOut(Note("out 2")); });
    Frames(8);
    ASSERT_FLOAT_EQ(group.alpha, 1.0f);
    // The fade-out started by the callback is now halfway, at alpha 0.5, so the fade-in below
    // needs 4 frames.
    Frames(8);
    screen.FadeIn(Note("in"));
    Frames(4);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(journal.back(), "in");
    // The interrupted fade-out had 8 frames left; 20 give it time to darken the result if the
    // screen had lost track of it.
    Frames(20);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "no fade-out left running behind the fade-in";
}

}  // namespace
}  // namespace VALMOR::Core::UI
