/*
 * Drives a UserInput with simulated fingers in a real engine and checks both its master value,
 * kept between 0 and 1, and the order of the events it raises. Press, Move and Release each hand
 * one touch change to the engine and run one frame, so the input sees them step by step. Handlers
 * subscribed in SetUp turn the events into text in `journal`, which the tests compare as a whole
 * and clear between parts. A change of value stays pending until a touch end reports it, so what
 * happened before a press decides whether lifting the finger raises an end.
 */
#include "game/PlayerSystems/UserInput.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Slider.h"

namespace VALMOR::PlayerSystems {
namespace {

using platform::Vector2;

constexpr int kScreenWidth = 1080;
// With a full swipe of 0.33 of the height, 660 px cover the whole range from 0 to 1, so the 330 px
// drags below are worth 0.5 each.
constexpr int kScreenHeight = 2000;

// A real engine with one UserInput on a 1080 x 2000 screen; every event it raises goes to `journal`
// ("start", "value 0.700", "end at 0.700" with the master value as the end handler sees it).
class UserInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.screen().SetSize(kScreenWidth, kScreenHeight);
        input.OnTouchStarted.Subscribe([this] { journal.push_back("start"); });
        input.OnValueChanged.Subscribe(
            [this](float v) { journal.push_back(fmt::format("value {:.3f}", v)); });
        // The value is read inside the handler, before the reset to the start value, so a drag to
        // 0.7 is logged as 0.700 although MasterValue() gives 0.2 once the frame is over.
        input.OnTouchEnded.Subscribe(
            [this] { journal.push_back(fmt::format("end at {:.3f}", input.MasterValue())); });
    }

    void Frame() { engine.Frame(1.0 / 60.0); }
    // The first throw's preparation: input allowed, the value set to the start value.
    void PrepareFirstThrow() {
        // Going from 0 to 0.2 raises a value event and leaves a change pending. The journal is
        // cleared last so that this event does not show up in the tests' expectations.
        input.ResetToDefaultValue();
        input.SetInputAllowed(true);
        journal.clear();
    }
    void Press(int finger, Vector2 at) {
        // The touch is only handled in the frame that follows. Tests that need two touch changes
        // in one frame call engine.touch() directly instead of using these helpers.
        engine.touch().Press(finger, at);
        Frame();
    }
    void Move(int finger, Vector2 to) {
        engine.touch().MoveTo(finger, to);
        Frame();
    }
    void Release(int finger) {
        engine.touch().Release(finger);
        Frame();
    }
    // Ends the current first touch of the level by a drag, so later touches start with nothing changed.
    void DragOnce() {
        // The 100 px add 100 / 2000 / 0.33 = 0.152, so the value goes from 0.2 to 0.352. The
        // release raises the end, sets it back to 0.2 and uses up the pending change.
        Press(0, {540, 500});
        Move(0, {540, 600});
        Release(0);
        journal.clear();
    }

    platform::Engine engine;
    // Built from `engine`, so it has to be declared after it.
    UserInput& input = engine.CreateObject("UserInput").AddComponent<UserInput>();
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// No reset has run yet, so the value is 0 and not the start value of 0.2.
TEST_F(UserInputTest, StartsIdleWithInputNotAllowed) {
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.0f);
    EXPECT_FLOAT_EQ(input.StartValue(), 0.2f);
    EXPECT_FLOAT_EQ(input.screenPercentForFullSwipe, 0.33f);
    EXPECT_FALSE(input.InputAllowed());
}

TEST_F(UserInputTest, VerticalDragMovesTheValueByTheScreenFractionAndSticksAtTheEnds) {
    PrepareFirstThrow();
    struct Step {
        Vector2 to;
        float value;
        const char* what;
    };
    // Each step goes on from the position and value the last one left. From 1600 down to 1270
    // takes 0.5 off the clamped 1.0; if the overshoot had been kept, the sum would be about 2.02 -
    // 0.5 and the value would still stick at 1.
    const std::vector<Step> steps = {
        {{540, 730}, 0.7f, "up 330 px: 330 / 2000 / 0.33 = +0.5"},
        {{900, 730}, 0.7f, "sideways: ignored"},
        {{540, 1390}, 1.0f, "up 660 px more: +1.0, clamped"},
        {{540, 1600}, 1.0f, "further up: stays at 1"},
        {{540, 1270}, 0.5f, "down 330 px: from 1, not from the overshoot"},
        {{540, 0}, 0.0f, "down past the bottom: clamped at 0"},
    };
    Press(0, {540, 400});
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "a finger starts from the current value";
    for (const Step& step : steps) {
        Move(0, step.to);
        EXPECT_NEAR(input.MasterValue(), step.value, 1e-5f) << step.what;
    }
    Release(0);
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "back to the start value at the touch end";
    // Six moves give four value entries, because the sideways move and the push beyond 1 leave the
    // value as it was.
    EXPECT_EQ(journal,
              (Journal{"start", "value 0.700", "value 1.000", "value 0.500", "value 0.000", "end at 0.000"}))
        << "each change once, the end reset unannounced";
}

TEST_F(UserInputTest, AFullSwipeIsTheSetFractionOfTheScreenHeight) {
    struct Case {
        int screenHeight;
        float fullSwipe;
        float dragPixels;
        float expected;
    };
    // The value starts at 0 here, since nothing resets it, so the result is the drag's share
    // alone: 250 px / 1000 / 0.5 = 0.5.
    const std::vector<Case> cases = {
        {1920, 0.33f, 1920.0f / 3.0f, 1.0f},  // a third of the height from 0: 1.0101, clamped
        {1920, 0.33f, 0.33f * 1920.0f * 0.25f, 0.25f},
        {1000, 0.5f, 250.0f, 0.5f},
        {1000, 0.5f, -100.0f, 0.0f},  // from 0 downward: clamped
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the value of one case from being the starting point of
        // the next.
        platform::Engine e;
        e.screen().SetSize(kScreenWidth, c.screenHeight);
        auto& in = e.CreateObject("UserInput").AddComponent<UserInput>();
        in.screenPercentForFullSwipe = c.fullSwipe;
        in.SetInputAllowed(true);
        e.touch().Press(0, {500, 200});
        e.Frame(1.0 / 60.0);
        e.touch().MoveTo(0, {500, 200 + c.dragPixels});
        e.Frame(1.0 / 60.0);
        EXPECT_NEAR(in.MasterValue(), c.expected, 1e-5f)
            << "height " << c.screenHeight << ", full swipe " << c.fullSwipe << ", drag " << c.dragPixels;
    }
}

TEST_F(UserInputTest, MovementInTheFrameOfTheDownCountsAtOnce) {
    PrepareFirstThrow();
    // Both touch changes wait for the same frame. The drag is still measured from where the finger
    // went down, 400 to 730, and the start is raised before the value.
    engine.touch().Press(0, {540, 400});
    engine.touch().MoveTo(0, {540, 730});
    Frame();
    EXPECT_EQ(journal, (Journal{"start", "value 0.700"})) << "the first pass runs inside the finger-down";
}

TEST_F(UserInputTest, ChangesBelowATenThousandthAreDroppedAndNeverAccumulate) {
    PrepareFirstThrow();
    // 0.05 px of 2000 px over 0.33 is 0.0000758 a frame.
    const float y = 100.0f;
    Press(0, {540, y});
    // A dropped step is lost for good, because the next one is measured from the finger's latest
    // position. Added up, the 100 steps would be 0.00758, far above the limit of 0.0001.
    for (int i = 1; i <= 100; ++i) Move(0, {540, y + 0.05f * static_cast<float>(i)});
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "a 5 px drag too slow to register";
    EXPECT_EQ(journal, (Journal{"start"}));

    // Only the last 0.2 px count, giving 0.2003. Had the 5 px before been kept, the value would be
    // about 0.2079, well outside the tolerance.
    Move(0, {540, y + 5.0f + 0.2f});  // 0.000303: taken
    EXPECT_NEAR(input.MasterValue(), 0.2f + 0.2f / 2000.0f / 0.33f, 1e-6f);
}

TEST_F(UserInputTest, OnlyTheFirstTouchOfALevelEndsWithoutADrag) {
    PrepareFirstThrow();  // 0 -> 0.2 is a change
    // The end comes without any movement, because the reset in PrepareFirstThrow is still pending
    // as a change.
    Press(0, {540, 500});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "end at 0.200"}));

    journal.clear();
    Press(0, {540, 500});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start"})) << "a tap after the first touch end changes nothing";
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f);

    journal.clear();
    engine.touch().Press(1, {540, 500});
    engine.touch().Release(1);
    Frame();
    EXPECT_EQ(journal, (Journal{"start"})) << "a tap shorter than a frame ends inside its finger-down";
    // A new finger is only taken while none is tracked, so the second "start" proves that the
    // short tap was let go.
    Press(2, {540, 500});
    EXPECT_EQ(journal, (Journal{"start", "start"})) << "and leaves the input idle";
}

TEST_F(UserInputTest, EveryTrackedTouchIsReleasedAfterItsEndIfItHadOne) {
    // Logging the value shows on which side of the reset the release falls: after a drag the end
    // sees 0.700 and the release 0.200.
    input.OnTouchReleased.Subscribe(
        [this] { journal.push_back(fmt::format("released at {:.3f}", input.MasterValue())); });
    PrepareFirstThrow();
    Press(0, {540, 500});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "end at 0.200", "released at 0.200"}));

    journal.clear();
    Press(0, {540, 500});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "released at 0.200"})) << "a tap is released without an end";

    journal.clear();
    Press(0, {540, 500});
    Move(0, {540, 830});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "value 0.700", "end at 0.700", "released at 0.200"}))
        << "after the end has reset the value";

    journal.clear();
    // Finger 1 goes down while input is off, so it gets no start and therefore no release either.
    input.SetInputAllowed(false);
    Press(1, {540, 500});
    Release(1);
    EXPECT_TRUE(journal.empty()) << "a finger not taken is never released";
}

TEST_F(UserInputTest, FingersThatCannotBeTakenAreIgnored) {
    // Everything above y = 1500 counts as UI. Finger 1 goes down at 1600 and then moves out to
    // 1000, which shows that the place of the finger-down decides.
    engine.touch().SetOverUIQuery([](Vector2 p) { return p.y > 1500.0f; });

    // PrepareFirstThrow is left out on purpose: input is still not allowed, and the value stays at
    // 0 to the end.
    Press(0, {540, 500});
    Move(0, {540, 900});
    input.SetInputAllowed(true);
    Move(0, {540, 1300});
    Release(0);
    EXPECT_EQ(journal, Journal{}) << "not allowed when it went down: never taken, even once allowed";

    Press(1, {540, 1600});
    Move(1, {540, 1000});
    Release(1);
    EXPECT_EQ(journal, Journal{}) << "went down over UI";
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.0f);
}

TEST_F(UserInputTest, ASecondFingerIsIgnoredAlsoAfterTheFirstIsReleased) {
    PrepareFirstThrow();
    // Uses up the pending first change, so the one "end" expected below can only come from finger
    // 0's drag.
    DragOnce();
    Press(0, {540, 500});
    Press(1, {200, 500});
    Move(1, {200, 830});
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "the second finger moves nothing";
    Move(0, {540, 830});
    EXPECT_NEAR(input.MasterValue(), 0.7f, 1e-5f);

    Release(0);
    // Finger 1 is still held when finger 0 has gone. Its 330 px would be worth 0.5 if the input
    // passed on to it.
    Move(1, {200, 1160});
    Release(1);
    EXPECT_EQ(journal, (Journal{"start", "value 0.700", "end at 0.700"}))
        << "the touch ends with the first finger; the second is never taken";

    journal.clear();
    Press(2, {540, 500});
    EXPECT_EQ(journal, (Journal{"start"})) << "a new finger is taken once both are gone";
}

TEST_F(UserInputTest, DisallowingDuringADragStopsTrackingWithoutATouchEnd) {
    PrepareFirstThrow();
    DragOnce();
    Press(0, {540, 500});
    Move(0, {540, 830});
    // Finger 0 stays down but is no longer tracked, so allowing input again does not pick it up.
    input.SetInputAllowed(false);
    Move(0, {540, 1160});
    EXPECT_NEAR(input.MasterValue(), 0.7f, 1e-5f) << "the drag no longer moves the value";

    input.SetInputAllowed(true);
    Press(1, {200, 500});
    Move(0, {540, 1300});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "value 0.700"}))
        << "no touch end; the held finger still blocks new ones";
    EXPECT_NEAR(input.MasterValue(), 0.7f, 1e-5f) << "not reset without a touch end";

    // Finger 1 lifts as well, so no finger is down when finger 2 is pressed.
    Release(1);
    journal.clear();
    Press(2, {540, 500});
    Release(2);
    EXPECT_EQ(journal, (Journal{"start", "end at 0.700"}))
        << "once the held finger is gone a new one is taken; the change before is still pending";
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f);
}

TEST_F(UserInputTest, ATouchEndHandlerThatDisallowsInputLeavesTheInputIdle) {
    // The throw: released, then input is switched off inside the touch end.
    input.OnTouchEnded.Subscribe([this] { input.SetInputAllowed(false); });
    PrepareFirstThrow();
    Press(0, {540, 500});
    Move(0, {540, 830});
    Release(0);
    EXPECT_EQ(journal, (Journal{"start", "value 0.700", "end at 0.700"}));
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "reset after the handlers";

    input.ResetToDefaultValue();
    input.SetInputAllowed(true);
    journal.clear();
    Press(1, {540, 500});
    Move(1, {540, 830});
    EXPECT_EQ(journal, (Journal{"start", "value 0.700"})) << "the next throw is taken as the first";
}

TEST_F(UserInputTest, ResetToDefaultValueGoesThroughTheSettingRule) {
    input.startValue = 0.4f;
    input.ResetToDefaultValue();
    input.ResetToDefaultValue();
    EXPECT_EQ(journal, (Journal{"value 0.400"})) << "announced once: the second call changes nothing";

    input.startValue = 1.5f;
    input.ResetToDefaultValue();
    EXPECT_FLOAT_EQ(input.MasterValue(), 1.0f) << "clamped like any other change";
}

TEST_F(UserInputTest, TheDebugSliderMirrorsChangesAndCanSetTheValue) {
    platform::GameObject& sliderObject = engine.CreateObject("DebugSlider");
    auto& slider = sliderObject.AddComponent<platform::Slider>();
    input.optionalDebugSlider = slider;
    // Closes the circle: the input writes its value to the slider, and the slider's event hands it
    // back. The circle stops there because the returned value is no change.
    slider.onValueChanged.Subscribe(&input, [this](float) { input.TakeMasterValueFromSlider(); });

    PrepareFirstThrow();
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    Press(0, {540, 500});
    Move(0, {540, 830});
    EXPECT_NEAR(slider.value(), 0.7f, 1e-5f);
    Release(0);
    EXPECT_NEAR(slider.value(), 0.7f, 1e-5f) << "the reset at the touch end is not shown";
    EXPECT_EQ(journal, (Journal{"start", "value 0.700", "end at 0.700"})) << "no echo from the slider";

    journal.clear();
    slider.SetValue(0.9f);
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.9f);
    EXPECT_EQ(journal, (Journal{"value 0.900"}));

    // The input still holds its reference to the slider. With the slider gone, setting the value
    // and reading it from the slider must both cope.
    engine.Destroy(sliderObject);
    Frame();
    input.ResetToDefaultValue();
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f) << "a destroyed slider is skipped";
    input.TakeMasterValueFromSlider();
    EXPECT_FLOAT_EQ(input.MasterValue(), 0.2f);
}

TEST_F(UserInputTest, ADestroyedInputStopsListeningToFingers) {
    PrepareFirstThrow();
    Press(0, {540, 500});
    // Destroyed in the middle of a touch, which raises no end. After the next frame `input` must
    // not be used, so the checks go through the engine and the journal.
    engine.Destroy(input.gameObject());
    Frame();
    EXPECT_TRUE(engine.touch().OnFingerDown.empty());
    Move(0, {540, 830});
    Release(0);
    Press(1, {540, 500});
    EXPECT_EQ(journal, (Journal{"start"}));
}

}  // namespace
}  // namespace VALMOR::PlayerSystems
