/*
 * Checks how TouchInput turns finger events into Finger objects that can be read frame by frame.
 * Events come from a played script, from Press, MoveTo and Release in pixels, or from the Queue
 * calls in window fractions, and wait for the next Frame call. That frame applies them in order
 * and then raises OnFingerDown, so handlers see the state after the frame's events. A lifted
 * finger stays readable in the frame of its release and is recycled in the next; the fixture logs
 * each down so that tests can follow a FingerRef across that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/FingerRef.h"
#include "platform/input/ScriptFromText.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Remembers every finger-down as the handler saw it.
struct SeenDown {
    int id;
    Vector2 position;
    bool touching;
    // The other fields are copies from the time of the raise; this one follows the finger and
    // turns absent once it is recycled.
    FingerRef finger;
};

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribed before the test body runs, so this handler comes ahead of those a test adds.
        touch.OnFingerDown.Subscribe([this](Finger& f) {
            downs.push_back({f.id(), f.screenPosition(), f.IsTouching(), f});
        });
    }
    void Frame() { engine.Frame(kFrame); }

    Engine engine;
    TouchInput& touch = engine.touch();
    std::vector<SeenDown> downs;
};

void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

TEST_F(TouchInputTest, ScriptedDragGivesPixelDeltasPerFrameUntilTheReleaseFrame) {
    touch.Play(ScriptFromText(R"({"frame":0,"finger":0,"type":"down","x":540,"y":600}
{"frame":1,"finger":0,"type":"move","x":540,"y":650}
{"frame":2,"finger":0,"type":"move","x":550,"y":730}
{"frame":2,"finger":0,"type":"move","x":560,"y":760}
{"frame":4,"finger":0,"type":"up","x":560,"y":700}
)"));
    struct Step {
        Vector2 position;
        Vector2 delta;
        bool touching;
    };
    // Deltas are measured from the position at the end of the frame before. In frame 2 the finger
    // goes from (540, 650) through (550, 730) to (560, 760), which gives (20, 110).
    const std::vector<Step> steps = {
        {{540, 600}, {0, 0}, true},    {{540, 650}, {0, 50}, true},
        {{560, 760}, {20, 110}, true},  // two moves in one frame add up
        {{560, 760}, {0, 0}, true},     // a frame without events: still touching, no movement
        {{560, 700}, {0, -60}, false},  // the release frame moves to the up's position
    };
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        Frame();
        const std::string at = "frame " + std::to_string(frame);
        ASSERT_EQ(touch.fingers().size(), 1u) << at;
        const Finger& finger = *touch.fingers()[0];
        EXPECT_EQ(finger.id(), 0) << at;
        ExpectVector(finger.screenPosition(), steps[frame].position, at);
        ExpectVector(finger.ScreenDelta(), steps[frame].delta, at);
        EXPECT_EQ(finger.IsTouching(), steps[frame].touching) << at;
        ExpectVector(finger.startScreenPosition(), {540, 600}, at);
        // Age counts from the down frame, so it is 0 in the first pass and 4 / 60 s in the last.
        EXPECT_NEAR(finger.age(), static_cast<double>(frame) * kFrame, 1e-5) << at;
        EXPECT_EQ(touch.FindFinger(0), &finger) << at;
        EXPECT_EQ(downs.size(), 1u) << at;
    }
    // One frame after the release the finger leaves both the list and the lookup.
    Frame();
    EXPECT_TRUE(touch.fingers().empty());
    EXPECT_EQ(touch.FindFinger(0), nullptr);
    EXPECT_FALSE(downs[0].finger) << "a finger reads absent once recycled";
}

TEST_F(TouchInputTest, TwoFingersMoveApartAndGoDownInEventOrder) {
    touch.Play(ScriptFromText(R"({"frame":0,"finger":3,"type":"down","x":100,"y":100}
{"frame":0,"finger":1,"type":"down","x":900,"y":1500}
{"frame":1,"finger":3,"type":"move","x":100,"y":110}
{"frame":1,"finger":1,"type":"move","x":880,"y":1500}
{"frame":2,"finger":3,"type":"up"}
{"frame":2,"finger":1,"type":"move","x":880,"y":1400}
{"frame":3,"finger":7,"type":"down","x":10,"y":20}
)"));
    Frame();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].id, 3);
    EXPECT_EQ(downs[1].id, 1);
    ExpectVector(downs[1].position, {900, 1500}, "handler sees the finger's position");

    Frame();
    ExpectVector(touch.FindFinger(3)->ScreenDelta(), {0, 10}, "finger 3");
    ExpectVector(touch.FindFinger(1)->ScreenDelta(), {-20, 0}, "finger 1");

    Frame();
    EXPECT_FALSE(touch.FindFinger(3)->IsTouching());
    ExpectVector(touch.FindFinger(3)->screenPosition(), {100, 110},
                 "an up without a position lifts in place");
    EXPECT_TRUE(touch.FindFinger(1)->IsTouching());
    ExpectVector(touch.FindFinger(1)->ScreenDelta(), {0, -100}, "finger 1 keeps moving");

    Frame();
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[2].id, 7);
    // Finger 3 was lifted in the frame before and is gone, so 1 moves to the front and the new 7
    // comes last.
    ASSERT_EQ(touch.fingers().size(), 2u);
    EXPECT_EQ(touch.fingers()[0]->id(), 1);
    EXPECT_EQ(touch.fingers()[1]->id(), 7);
}

TEST_F(TouchInputTest, FingerDownHandlersRunInSubscriptionOrderAndTheirPressesWaitAFrame) {
    std::vector<std::string> calls;
    touch.OnFingerDown.Subscribe([&](Finger& f) { calls.push_back("first " + std::to_string(f.id())); });
    touch.OnFingerDown.Subscribe([&](Finger& f) {
        calls.push_back("second " + std::to_string(f.id()));
        // The check on the id keeps the down of finger 5 from pressing again when this handler
        // runs for it.
        if (f.id() == 0) touch.Press(5, {1, 1});
    });
    touch.OnFingerDown.Subscribe([&](Finger& f) { calls.push_back("third " + std::to_string(f.id())); });

    touch.Press(0, {300, 300});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "second 0", "third 0"}));
    EXPECT_EQ(touch.FindFinger(5), nullptr) << "a press made during the raise belongs to the next frame";

    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 0", "second 0", "third 0", "first 5", "second 5", "third 5"}));
}

TEST_F(TouchInputTest, OverUIAsksTheInstalledQueryAtTheCurrentPosition) {
    // Starts as true, so reading false afterwards proves that the handler ran and set it.
    bool overInHandler = true;
    touch.OnFingerDown.Subscribe([&](Finger& f) { overInHandler = f.IsOverUI(); });
    touch.Press(0, {100, 1800});
    Frame();
    EXPECT_FALSE(overInHandler) << "without a query nothing is over UI";

    std::vector<Vector2> asked;
    touch.SetOverUIQuery([&](Vector2 p) {
        asked.push_back(p);
        return p.y > 1700.0f;
    });
    // The reference can be used across the next Frame calls because the finger keeps touching and
    // so is not recycled.
    Finger& finger = *touch.FindFinger(0);
    EXPECT_TRUE(finger.IsOverUI()) << "a query installed later serves existing fingers";
    touch.MoveTo(0, {100, 1000});
    Frame();
    EXPECT_FALSE(finger.IsOverUI());
    // Two calls to IsOverUI gave two queries, so the answer is worked out on each call and not
    // stored.
    ASSERT_EQ(asked.size(), 2u);
    ExpectVector(asked[1], {100, 1000}, "query point");

    touch.Press(1, {50, 1750});
    Frame();
    EXPECT_TRUE(overInHandler);
}

TEST_F(TouchInputTest, BotFingersTakeEffectAtTheNextInputStage) {
    touch.Press(2, {100, 200});
    EXPECT_TRUE(touch.fingers().empty());
    Frame();
    ASSERT_NE(touch.FindFinger(2), nullptr);
    Finger& finger = *touch.FindFinger(2);
    ExpectVector(finger.screenPosition(), {100, 200}, "press");

    touch.MoveTo(2, {130, 260});
    Frame();
    ExpectVector(finger.ScreenDelta(), {30, 60}, "move");

    touch.Press(2, {130, 300});  // a repeated down of a touching finger only moves it
    touch.Release(9);            // an up of a finger that is not down is dropped
    Frame();
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(touch.fingers().size(), 1u);
    // The repeated down moves the finger from y 260 to 300, a delta of 40, and raises no second
    // OnFingerDown.
    ExpectVector(finger.ScreenDelta(), {0, 40}, "repeated down");

    touch.Release(2);
    Frame();
    EXPECT_FALSE(finger.IsTouching());
    ExpectVector(finger.screenPosition(), {130, 300}, "release lifts in place");
    ExpectVector(finger.ScreenDelta(), {0, 0}, "release");
}

TEST_F(TouchInputTest, ATapShorterThanAFrameStillRaisesFingerDown) {
    touch.Press(0, {10, 10});
    touch.Release(0);
    touch.Press(1, {20, 20});
    Frame();
    ASSERT_EQ(downs.size(), 2u);
    // Both events of finger 0 are applied before the handlers run, so its down is reported with
    // the finger already lifted.
    EXPECT_FALSE(downs[0].touching);
    EXPECT_TRUE(downs[1].touching);

    // Up and down again of one id within a frame: the old touch ends, a new one begins.
    touch.Release(1);
    touch.Press(1, {25, 25});
    Frame();
    ASSERT_EQ(downs.size(), 3u);
    // Two Finger objects share id 1 in this frame: the lifted one that downs[1] refers to, and the
    // new touching one that FindFinger returns.
    EXPECT_TRUE(downs[1].finger) << "lifted this frame, still readable";
    EXPECT_FALSE(downs[1].finger->IsTouching());
    EXPECT_TRUE(touch.FindFinger(1)->IsTouching());
    ExpectVector(touch.FindFinger(1)->screenPosition(), {25, 25}, "the touching finger wins the lookup");
    EXPECT_FALSE(downs[0].finger);
}

TEST_F(TouchInputTest, RecycledFingerObjectsDoNotReviveOldReferences) {
    touch.Press(0, {1, 1});
    Frame();
    // Kept to compare addresses later; the finger it points to is recycled in the meantime.
    const Finger* first = touch.FindFinger(0);
    touch.Release(0);
    Frame();
    EXPECT_TRUE(downs[0].finger);
    Frame();
    EXPECT_FALSE(downs[0].finger);

    touch.Press(4, {2, 2});
    Frame();
    ASSERT_EQ(downs.size(), 2u);
    // The address is the same but the touch is another, so a FingerRef has to tell touches apart
    // by more than the pointer, or downs[0] would now read as finger 4.
    EXPECT_EQ(downs[1].finger.get(), first) << "the lifted finger's object is reused";
    EXPECT_FALSE(downs[0].finger) << "the old touch stays absent";
    EXPECT_EQ(downs[1].finger->id(), 4);
}

TEST_F(TouchInputTest, WindowPositionsAreNormalisedFromTheTopLeft) {
    engine.screen().SetSize(800, 1000);

    // Window y grows downwards and screen y upwards: {0.25, 0.1} on 800 x 1000 gives x = 200 and y
    // = 1000 * (1 - 0.1) = 900.
    touch.QueueDown(0, {0.25f, 0.1f});
    Frame();
    Finger& finger = *touch.FindFinger(0);
    ExpectVector(finger.screenPosition(), {200, 900}, "down");
    touch.QueueMove(0, {0.25f, 0.2f});
    Frame();
    ExpectVector(finger.ScreenDelta(), {0, -100}, "moving down the window is negative y");
    touch.QueueUp(0, {0.5f, 0.2f});
    Frame();
    ExpectVector(finger.screenPosition(), {400, 800}, "up");
    EXPECT_FALSE(finger.IsTouching());
}

TEST_F(TouchInputTest, ScriptFramesCountFromTheFirstFrameAfterPlay) {
    Frame();
    Frame();
    // Frame 1 of the script is the second Frame call from here, although the engine has already
    // run two frames.
    touch.Play(ScriptFromText(R"({"frame":1,"finger":0,"type":"down","x":5,"y":5})"));
    Frame();
    EXPECT_TRUE(downs.empty());
    Frame();
    EXPECT_EQ(downs.size(), 1u);
}

}  // namespace
}  // namespace platform
