/*
 * Pins down the life of a single tween: when it first advances, when it reads its start value, how
 * it eases and loops, and in what order it ends. The fixture's FloatTo tweens a member float and
 * counts the sets, while Note makes callbacks that write to a journal, so tests can check both
 * values and the order of events. Time passes only through engine.Frame, mostly in steps of 0.1 s,
 * which lets expected values be worked out from frame counts. Further tests cover interpolation of
 * other value types and handles that outlast their tween.
 */
#include "platform/tweens/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/TweenHandle.h"
#include "platform/tweens/Tweens.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Runs a function once, from its first Update.
class FirstUpdate : public Component {
public:
    explicit FirstUpdate(std::function<void()> run) : run_(std::move(run)) {}

protected:
    void Update() override {
        // Empties the member before the call, so later updates find nothing to run.
        if (run_) std::exchange(run_, nullptr)();
    }

private:
    std::function<void()> run_;
};

class TweenTest : public ::testing::Test {
protected:
    // Declared before the members that refer to it, since they are initialized in this order.
    Engine engine;
    Tweens& tweens = engine.tweens();
    GameObject& object = engine.CreateObject("tweened");
    float value = 0.0f;
    int sets = 0;
    Journal journal;

    // Starts a tween of the fixture's value, linked to object. The setter counts its calls, so a
    // test can tell "set to the same value" from "not set". The returned reference is for chaining
    // options before the first frame.
    ValueTween<float>& FloatTo(float end, float duration) {
        return tweens.To(
            object, [this] { return value; },
            [this](float v) {
                value = v;
                ++sets;
            },
            end, duration);
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    std::function<void()> Note(std::string what) {
        // The callback owns its text, so it can outlive the string passed in.
        return [this, what = std::move(what)] { journal.push_back(what); };
    }
};

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndInTheUpdateThatReachesTheDuration) {
    // Neither 0.3 nor 7.7 has an exact binary form, so computing start + (end - start) might miss
    // the end by a rounding step. The exact comparison below demands the end value itself. The
    // vector does not grow after this, which keeps the pointers into it valid.
    std::vector<float> values(AllEases().size(), 0.3f);
    std::vector<int> completedAt(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        tweens
            .To(
                object, [v] { return *v; }, [v](float x) { *v = x; }, 7.7f, 1.0f)
            .SetEase(AllEases()[i])
            .OnComplete([this, &completedAt, i] { completedAt[i] = engine.time().frameCount; });
    }
    // One frame short of the second: no ease may complete early, whatever its curve does.
    Frames(59, 1.0 / 60.0);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(completedAt[i], 0) << EaseName(AllEases()[i]);
    // The sixtieth delta of 1/60 s must count as reaching 1 s, even though the deltas are rounded
    // and their sum may fall just short.
    Frames(1, 1.0 / 60.0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(completedAt[i], 60) << EaseName(AllEases()[i]);
        EXPECT_EQ(values[i], 7.7f) << EaseName(AllEases()[i]);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(10.0f, 1.0f);
    Frames(5);
    // Half way, OutQuad is at 1 - 0.5 * 0.5 = 0.75, hence 7.5; a linear ease would give 5.
    EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(TweenTest, TweenMadeInUpdateOrInACallbackFirstAdvancesAtTheNextFrame) {
    int first = 0;
    int second = 0;
    // The component's first Update is in frame 1, so the tween advances from frame 2 on and its
    // sixtieth step is in frame 61.
    object.AddComponent<FirstUpdate>(
        [&] { FloatTo(1.0f, 1.0f).OnComplete([&] { first = engine.time().frameCount; }); });
    Frames(60, 1.0 / 60.0);
    EXPECT_EQ(first, 0) << "the delta of the frame it was made in was spent before it existed";
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(first, 61);

    // Made between frames, after frame 61, so frame 62 completes it. The tween its callback makes
    // then takes its three steps of 0.1 s in frames 63, 64 and 65.
    tweens
        .To(
            object, [] { return 0.0f; }, [](float) {}, 1.0f, 0.1f)
        .OnComplete([&] { FloatTo(2.0f, 0.3f).OnComplete([&] { second = engine.time().frameCount; }); });
    Frames(5);
    EXPECT_EQ(second, 65) << "made at frame 62, first advanced at 63";
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    TweenHandle handle = FloatTo(12.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3);
    // Changed from outside while the delay runs. A start read at creation would be 0 and give 6
    // half way, not 7.
    value = 2.0f;
    EXPECT_EQ(sets, 0) << "nothing is set during the delay";
    // A tween waiting out its delay is active but not yet playing.
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_TRUE(handle.IsActive());
    Frames(2);
    EXPECT_TRUE(handle.IsPlaying());
    // The delay ends exactly here, so the tween is at progress zero and sets the start it has just
    // read.
    EXPECT_FLOAT_EQ(value, 2.0f);
    Frames(5);
    // Half way from 2 to 12.
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(value, 12.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, RelativeEndAndFixedStart) {
    value = 3.0f;
    // The end is an offset from the start: 3 + 2 = 5.
    FloatTo(2.0f, 1.0f).SetRelative();
    Frames(10);
    EXPECT_EQ(value, 5.0f);

    // The start is fixed at 10 whatever the value is now. From the current 5, half way would be
    // 12.5 instead of 15.
    FloatTo(20.0f, 1.0f).From(10.0f).SetEase(Ease::Linear);
    const int before = sets;
    EXPECT_EQ(value, 5.0f) << "From sets nothing before the first update";
    Frames(5);
    EXPECT_NEAR(value, 15.0f, 1e-4f);
    EXPECT_GT(sets, before);
}

TEST_F(TweenTest, LoopsRestartOrGoBackWithTheEaseMirrored) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        Ease ease;
        int frames;
        float expected;
        bool active;
    };
    // Each case runs its number of 0.1 s frames over loops of 1 s, so 12 frames are 0.2 into the
    // second loop: 2 for Restart, 8 for Yoyo on its way back. The mirrored ease retraces the way
    // out: 0.3 into the return is OutQuad(0.7) = 0.91, so 9.1, where easing the return afresh
    // would give 4.9. After 1013 frames 101 loops are done, an odd number, so the tween is going
    // back.
    for (const Case& c : {
             Case{"restart, second loop", 3, LoopType::Restart, Ease::Linear, 12, 2.0f, true},
             Case{"restart, a loop boundary starts the next loop", 3, LoopType::Restart, Ease::Linear, 10,
                  0.0f, true},
             Case{"restart ends at the end", 3, LoopType::Restart, Ease::Linear, 30, 10.0f, false},
             Case{"yoyo, on the way back", 2, LoopType::Yoyo, Ease::Linear, 12, 8.0f, true},
             Case{"yoyo of two ends at the start", 2, LoopType::Yoyo, Ease::Linear, 20, 0.0f, false},
             Case{"yoyo of three ends at the end", 3, LoopType::Yoyo, Ease::Linear, 30, 10.0f, false},
             Case{"yoyo back, ease mirrored in time", 2, LoopType::Yoyo, Ease::OutQuad, 13, 9.1f, true},
             Case{"endless yoyo after many loops, going back", -1, LoopType::Yoyo, Ease::Linear, 1013, 7.0f,
                  true},
             Case{"endless yoyo after many loops, going out", -1, LoopType::Yoyo, Ease::Linear, 1003, 3.0f,
                  true},
         }) {
        // A fresh engine for each case. In a shared one, the endless tweens would go on writing to
        // locals of an iteration that is over.
        Engine e;
        GameObject& o = e.CreateObject("o");
        float v = 0.0f;
        int steps = 0;
        TweenHandle handle = e.tweens()
                                 .To(
                                     o, [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                                 .SetLoops(c.loops, c.type)
                                 .SetEase(c.ease)
                                 .OnStepComplete([&] { ++steps; });
        for (int i = 0; i < c.frames; ++i) e.Frame(0.1);
        // The tolerance is wider than elsewhere because the long cases add up about a thousand
        // rounded deltas.
        EXPECT_NEAR(v, c.expected, 2e-3f) << c.name;
        EXPECT_EQ(handle.IsActive(), c.active) << c.name;
        // Integer division counts the finished loops: 12 frames give 1 step, 30 give 3. The last
        // loop counts as well.
        EXPECT_EQ(steps, c.frames / 10) << c.name << ": one step per loop ended";
    }
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens
        .To(
            object, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    // The same tween, but SetUpdate(true) puts it on unscaled time.
    tweens
        .To(
            object, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    engine.time().timeScale = 0.0f;
    Frames(5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    // At half speed, two frames of 0.1 s add 0.1 s of game time but 0.2 s of real time, taking the
    // unscaled tween from 0.5 to 0.7.
    engine.time().timeScale = 0.5f;
    Frames(2);
    EXPECT_NEAR(scaled, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-4f);
}

TEST_F(TweenTest, EndingRunsCompleteThenKillOrKillAloneEachOnce) {
    struct Case {
        const char* name;
        // Called half way, with the value at 5. A plain kill leaves it there; a completing kill
        // moves it to 10 first.
        std::function<void(Tween&)> end;
        float expectedValue;
        Journal expected;
    };
    for (const Case& c : {
             Case{"natural completion", [this](Tween&) { Frames(10); }, 10.0f, {"complete", "kill"}},
             Case{"kill", [](Tween& t) { t.Kill(); }, 5.0f, {"kill"}},
             Case{"kill completing", [](Tween& t) { t.Kill(true); }, 10.0f, {"complete", "kill"}},
             Case{"kill twice",
                  [](Tween& t) {
                      // The first call ends the tween; the two after it must run no callback,
                      // whichever argument they get.
                      t.Kill(true);
                      t.Kill(true);
                      t.Kill(false);
                  },
                  10.0f,
                  {"complete", "kill"}},
             Case{"kill from its own completion",
                  [this](Tween& t) {
                      // Replaces the completion callback set in the loop, so it has to write its
                      // own entry; with both in place, "complete" would appear twice.
                      t.OnComplete([this, &t] {
                          journal.push_back("complete");
                          // The tween is already completing, so this must not start the completion
                          // again, or the callback would call itself without end.
                          t.Kill(true);
                      });
                      Frames(10);
                  },
                  10.0f,
                  {"complete", "kill"}},
         }) {
        journal.clear();
        value = 0.0f;
        Tween& t =
            FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(5);
        c.end(t);
        // Runs past the natural end, to show that an ended tween sets no value and runs no
        // callback later. From here on t may refer to a tween that is gone, so it is not used
        // again.
        Frames(10);
        EXPECT_NEAR(value, c.expectedValue, 1e-4f) << c.name;
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(TweenTest, KillCompletingBeforeTheFirstUpdateReadsTheStartAndLandsOnTheEnd) {
    value = 4.0f;
    // No frame runs in this test. The kill itself skips the delay, reads the start 4 and adds the
    // relative 3.
    FloatTo(3.0f, 1.0f).SetRelative().SetDelay(2.0f).Kill(true);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, KillAllFromACallbackEndsEveryOtherTweenOnceAndSparesTweensItMakes) {
    int otherKills = 0;
    int otherSets = 0;
    TweenHandle made;
    tweens
        .To(
            object, [] { return 0.0f; }, [&](float) { ++otherSets; }, 1.0f, 5.0f)
        .OnKill([&] { ++otherKills; });
    // The second OnComplete takes the place of the first, so the journal holds one "complete".
    FloatTo(1.0f, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill")).OnComplete([&] {
        journal.push_back("complete");
        // Called while the tween update is under way and from a tween that is itself ending. That
        // tween must still get its single "kill".
        tweens.KillAll();
        // Made after KillAll, so it is spared. It advances from frame 6 and ends at frame 10,
        // which is why it is still active after frame 8.
        made = FloatTo(2.0f, 0.5f);
    });
    tweens
        .To(
            object, [] { return 0.0f; }, [&](float) { ++otherSets; }, 1.0f, 5.0f)
        .OnKill([&] { ++otherKills; });
    Frames(8);
    EXPECT_EQ(journal, (Journal{"complete", "kill"}));
    EXPECT_EQ(otherKills, 2);
    // The callback runs in frame 5. The tween made first has had its update in that frame and
    // counts 5 sets; the one made last is killed before its turn and stays at 4.
    EXPECT_EQ(otherSets, 5 + 4) << "the later tween was killed before its update in that frame";
    EXPECT_TRUE(made.IsActive());
    Frames(2);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, DestroyingTheLinkedObjectKillsTheTweenWithoutAnotherSet) {
    GameObject& other = engine.CreateObject("other");
    float otherValue = 0.0f;
    tweens.To(
        other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    TweenHandle handle = FloatTo(10.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(3);
    const int setsBefore = sets;
    // Marks the object; the tween is killed in the next frame and, as the check on sets shows,
    // without a last update.
    engine.Destroy(object);
    Frames(1);
    EXPECT_EQ(sets, setsBefore) << "an object marked for destruction gets no more sets";
    EXPECT_EQ(journal, (Journal{"kill"}));
    EXPECT_FALSE(handle.IsActive());
    Frames(10);
    EXPECT_EQ(journal, (Journal{"kill"}));
    EXPECT_EQ(otherValue, 1.0f) << "tweens of other objects play on";
    // Both tweens are over by now: one killed, the other finished at its end value.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyAfterTheTweenUpdateKillsAtTheEndOfThatFrame) {
    TweenHandle handle = FloatTo(10.0f, 1.0f).OnKill(Note("kill"));
    Frames(2);
    // LateUpdate-time destruction: the tween update of this frame has run already.
    struct DestroyLate : Component {
        void LateUpdate() override { engine().Destroy(gameObject()); }
    };
    object.AddComponent<DestroyLate>();
    const int setsBefore = sets;
    Frames(1);
    // One more set than before, since the tween update comes before LateUpdate in the frame.
    EXPECT_EQ(sets, setsBefore + 1);
    EXPECT_EQ(journal, (Journal{"kill"})) << "killed when the object went, the same frame";
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, ValueKindsInterpolate) {
    Vector2 v2{0.0f};
    Vector3 v3{0.0f};
    Color color = Color::Black();
    tweens
        .To(
            object, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2.0f, -4.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            object, [&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(1.0f, 2.0f, 3.0f), 1.0f)
        .SetEase(Ease::Linear);
    // Alpha is blended like the other channels: black starts opaque, so half way to 0 it is 0.5.
    tweens
        .To(
            object, [&] { return color; }, [&](Color c) { color = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(v2.y, -2.0f, 1e-4f);
    EXPECT_NEAR(v3.z, 1.5f, 1e-4f);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_EQ(v2, Vector2(2.0f, -4.0f));
    EXPECT_EQ(v3, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(color, (Color{1.0f, 0.5f, 0.0f, 0.0f}));
}

float TurnDegrees(const Quaternion& a, const Quaternion& b) {
    // Half the angle comes from the dot product; its sign is dropped because q and -q are the same
    // turn, and the cap guards acos against rounding above 1.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(TweenTest, QuaternionTweenTurnsTheShortWay) {
    // The end rotation with its sign flipped: the same rotation, but a plain blend would go the long way.
    const Quaternion start = math::Euler({0.0f, 350.0f, 0.0f});
    // Yaw 350 to 10 is a turn of 20 degrees through zero.
    const Quaternion end = -math::Euler({0.0f, 10.0f, 0.0f});
    Quaternion q = start;
    float largestTurn = 0.0f;
    tweens.To(
        object, [&] { return q; },
        [&](Quaternion v) {
            // Measured in the setter, so each value the tween sets is seen. Going the long way
            // would take this far beyond the 20 degrees plus slack allowed below.
            largestTurn = std::max(largestTurn, TurnDegrees(start, v));
            q = v;
        },
        end, 1.0f);
    Frames(10);
    EXPECT_LT(largestTurn, 20.5f);
    EXPECT_NEAR(math::DeltaAngle(math::EulerAngles(q).y, 10.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, HandlesAreWeakAndOutliveTheTween) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // A handle that was not given a tween reads as inactive, and killing through it does nothing.
    none.Kill(true);

    TweenHandle handle = FloatTo(1.0f, 0.2f).OnKill(Note("kill"));
    TweenHandle copy = handle;
    EXPECT_TRUE(copy.IsActive());
    Frames(2);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(copy.IsPlaying());
    // The tween completed by itself in the second frame. A kill through a handle that outlived it
    // must not run OnKill again.
    copy.Kill(true);
    EXPECT_EQ(journal, (Journal{"kill"}));
}

}  // namespace
}  // namespace platform
