/*
 * Covers what the tween container does as a whole: delayed calls, the frame in which a new tween
 * first counts time, killing by object or all at once, and the freeing and reuse of ended tweens.
 * Small components make tweens at chosen steps of the frame, and a parameterized fixture repeats
 * the timing tests for each of those steps. Tests drive the engine frame by frame and compare
 * frame counts and values. Tweened values are locals of the test, reached through pointers or
 * captured references, so they have to outlive the frames that are run.
 */
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/TweenHandle.h"

namespace platform {
namespace {

// Runs a function from every Update.
class EveryUpdate : public Component {
public:
    explicit EveryUpdate(std::function<void()> run) : run_(std::move(run)) {}

protected:
    // Calls without checking, so the component must be given a function that is not empty.
    void Update() override { run_(); }

private:
    std::function<void()> run_;
};

// Where in the frame a tween is made.
enum class MadeIn { BetweenFrames, FixedUpdate, Update, Routine, TweenCallback, LateUpdate };

// Runs `make` once, in the first frame, at the step named by `where`.
class MakesOnce : public Component {
public:
    MakesOnce(MadeIn where, std::function<void()> make) : where_(where), make_(std::move(make)) {}

protected:
    void Start() override {
        // The routine is started for its own case alone; the other steps need none.
        if (where_ == MadeIn::Routine) StartRoutine(MakeFromARoutine());
    }
    void FixedUpdate() override { MakeAt(MadeIn::FixedUpdate); }
    void Update() override { MakeAt(MadeIn::Update); }
    void LateUpdate() override { MakeAt(MadeIn::LateUpdate); }

private:
    void MakeAt(MadeIn step) {
        // The step functions run frame after frame, so the function is taken out before it is
        // called and later steps find it empty.
        if (step == where_ && make_) std::exchange(make_, nullptr)();
    }
    Routine MakeFromARoutine() {
        // Start runs in frame 1 and the routine goes on in frame 2, which is why the Routine case
        // expects its tween to be made in frame 2.
        co_await NextFrame{};
        MakeAt(MadeIn::Routine);
    }

    MadeIn where_;
    std::function<void()> make_;
};

class TweensTest : public ::testing::Test {
protected:
    Engine engine;
    Tweens& tweens = engine.tweens();
    GameObject& object = engine.CreateObject("owner");

    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
    // The tween writes through slot until it ends, so the variable has to live that long. The link
    // decides which object the tween belongs to when tweens are killed by object.
    ValueTween<float>& FloatTo(const GameObject& link, float* slot, float end, float duration) {
        return tweens.To(
            link, [slot] { return *slot; }, [slot](float v) { *slot = v; }, end, duration);
    }
};

TEST_F(TweensTest, ZeroDelayedCallRunsAtTheNextUpdateNeverInsideTheCall) {
    std::vector<int> frames;
    tweens.DelayedCall(object, 0.0f, [&] { frames.push_back(engine.time().frameCount); });
    // Even with no delay the callback waits for a tween update, so a caller can finish its own
    // work before it runs.
    EXPECT_TRUE(frames.empty());
    Frames(1);
    EXPECT_EQ(frames, (std::vector<int>{1}));

    // Made in Update: the tween update of the same frame. Made in a tween callback: the next frame's.
    bool made = false;
    object.AddComponent<EveryUpdate>([&] {
        // The component updates in each frame; the flag lets it make just one call.
        if (std::exchange(made, true)) return;
        tweens.DelayedCall(object, 0.0f, [&] {
            frames.push_back(engine.time().frameCount);
            tweens.DelayedCall(object, 0.0f, [&] { frames.push_back(engine.time().frameCount); });
        });
    });
    // The component's first Update is in frame 2 and the tween update follows in the same frame,
    // so the outer call notes 2. The inner one, made during that tween update, waits for frame 3.
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

struct MadeInCase {
    const char* name;
    MadeIn where;
    int madeInFrame;  // frameCount read when the tween is made (frames of 1/60 s: the first fixed step is in
                      // frame 2)
};

// GoogleTest finds this by its name and argument type and uses it to print the case in messages,
// instead of the raw bytes of the struct.
void PrintTo(const MadeInCase& c, std::ostream* os) {
    *os << c.name;
}

class TweensMadeMidFrameTest : public TweensTest, public ::testing::WithParamInterface<MadeInCase> {
protected:
    // Makes the tween at the case's place, in the first frames of 1/60 s; `make` is handed the
    // frame count and game time of that moment.
    void MakeAt(const std::function<void()>& make) {
        switch (GetParam().where) {
            case MadeIn::BetweenFrames:
                // Runs before the first frame, so the frame count is 0.
                make();
                break;
            case MadeIn::TweenCallback:
                // A call with no delay runs in the tween update of frame 1 and makes the tween
                // from inside it.
                tweens.DelayedCall(object, 0.0f, make);
                break;
            default:
                // The maker sits on an object of its own, while the tweens under test are linked
                // to the fixture's object.
                engine.CreateObject("maker").AddComponent<MakesOnce>(GetParam().where, make);
        }
    }
};

// The clock of a tween starts when it is made, wherever that is in the frame: a delayed call of
// 1 s runs after 60 frames of 1/60 s, never after 59 with the frame it was made in counted.
TEST_P(TweensMadeMidFrameTest, ADelayedCallOfOneSecondRunsExactlyOneSecondLater) {
    // -1 stands for "not yet": 0 is a real frame count in the BetweenFrames case.
    int madeFrame = -1;
    double madeTime = 0.0;
    int ranFrame = -1;
    double ranTime = 0.0;
    MakeAt([&] {
        madeFrame = engine.time().frameCount;
        madeTime = engine.time().time;
        tweens.DelayedCall(object, 1.0f, [&] {
            ranFrame = engine.time().frameCount;
            ranTime = engine.time().time;
        });
    });
    // Stops one frame short. For Update, the call is made in frame 1 and must not have run after
    // frame 60; frame 61 is the sixtieth after it.
    Frames(GetParam().madeInFrame + 59, 1.0 / 60.0);
    // Guards the case table: if the tween is made in another frame than listed, the checks below
    // would measure the wrong span.
    ASSERT_EQ(madeFrame, GetParam().madeInFrame);
    EXPECT_EQ(ranFrame, -1) << "ran after 59 frames";
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(ranFrame, madeFrame + 60);
    // Game time is compared as well as the frame count, with room for the rounding of summed
    // deltas.
    EXPECT_NEAR(ranTime - madeTime, 1.0, 1e-5);
}

TEST_P(TweensMadeMidFrameTest, AValueTweenStartsFromItsStartValueAndEndsAfterItsDuration) {
    float value = 0.0f;
    int endedFrame = -1;
    MakeAt([&] {
        FloatTo(object, &value, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            endedFrame = engine.time().frameCount;
        });
    });
    // Half a second is 30 frames of 1/60 s. Counting the frame the tween was made in would put the
    // value at 16/30 here.
    Frames(GetParam().madeInFrame + 15, 1.0 / 60.0);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "halfway after 15 of its 30 frames";
    Frames(15, 1.0 / 60.0);
    EXPECT_EQ(endedFrame, GetParam().madeInFrame + 30);
    EXPECT_EQ(value, 1.0f);
}

// The last argument turns the case name into the end of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, TweensMadeMidFrameTest,
                         ::testing::Values(MadeInCase{"BetweenFrames", MadeIn::BetweenFrames, 0},
                                           MadeInCase{"FixedUpdate", MadeIn::FixedUpdate, 2},
                                           MadeInCase{"Update", MadeIn::Update, 1},
                                           MadeInCase{"Routine", MadeIn::Routine, 2},
                                           MadeInCase{"TweenCallback", MadeIn::TweenCallback, 1},
                                           MadeInCase{"LateUpdate", MadeIn::LateUpdate, 1}),
                         [](const ::testing::TestParamInfo<MadeInCase>& info) { return info.param.name; });

TEST_F(TweensTest, DelayedCallsCountGameOrRealTime) {
    int game = 0;
    int real = 0;
    int repeating = 0;
    tweens.DelayedCall(object, 0.5f, [&] { ++game; });
    // The trailing true makes this call count real time, which goes on while the time scale is 0.
    tweens.DelayedCall(
        object, 0.5f, [&] { ++real; }, true);
    tweens
        .DelayedCall(
            object, 0.3f, [&] { ++repeating; }, true)
        .SetLoops(-1);
    engine.time().timeScale = 0.0f;
    Frames(4);
    // Only 0.4 s of real time have passed.
    EXPECT_EQ(real, 0);
    Frames(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0) << "game time is stopped";
    Frames(5);
    EXPECT_EQ(real, 1);
    // One second has passed, and the 0.3 s call ran at 0.3, 0.6 and 0.9.
    EXPECT_EQ(repeating, 3);
    engine.time().timeScale = 1.0f;
    // With the scale back at 1, the game call needs its whole 0.5 s, because none of the stopped
    // time counted.
    Frames(5);
    EXPECT_EQ(game, 1);
}

TEST_F(TweensTest, KillingADelayedCallCompletingRunsIt) {
    int calls = 0;
    // Completing runs the callback inside Kill, 5 s early; the plain kill on the next line drops
    // its callback.
    tweens.DelayedCall(object, 5.0f, [&] { ++calls; }).Kill(true);
    tweens.DelayedCall(object, 5.0f, [&] { ++calls; }).Kill(false);
    // Six seconds, longer than either delay, to show that nothing runs a second time.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillAllCompletingLandsEveryTweenOnItsEnd) {
    float a = 0.0f;
    float b = 0.0f;
    float inSequence = 0.0f;
    int completions = 0;
    FloatTo(object, &a, 1.0f, 3.0f).OnComplete([&] { ++completions; });
    FloatTo(object, &b, 2.0f, 3.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    tweens.CreateSequence(object)
        .AppendInterval(1.0f)
        .Append(FloatTo(object, &inSequence, 3.0f, 1.0f))
        .OnComplete([&] { ++completions; });
    // After 0.5 s the sequence is still in its interval, so its element has not begun. Completing
    // must carry it to 3 all the same.
    Frames(5);
    // The sequence counts as one; its element is not counted apart, which makes three.
    EXPECT_EQ(tweens.KillAll(true), 3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f) << "an endless tween lands on the end of its forward pass";
    EXPECT_EQ(inSequence, 3.0f);
    EXPECT_EQ(completions, 3);
    // No frame has run since the kill: ended tweens stop counting as active at once.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweensTest, KillByObjectEndsOnlyThatObjectsTweens) {
    GameObject& other = engine.CreateObject("other");
    float mine = 0.0f;
    float theirs = 0.0f;
    float inTheirSequence = 0.0f;
    int kills = 0;
    FloatTo(object, &mine, 1.0f, 1.0f).OnKill([&] { ++kills; });
    FloatTo(other, &theirs, 1.0f, 1.0f);
    // An element linked here inside a sequence linked elsewhere is killed alone.
    tweens.CreateSequence(other).Append(
        FloatTo(object, &inTheirSequence, 1.0f, 1.0f).OnKill([&] { ++kills; }));
    Frames(2);
    // Counts the single tween and the sequence's element, which are both linked to object; the
    // sequence itself is linked to other and goes on.
    EXPECT_EQ(tweens.Kill(object), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(tweens.ActiveCount(), 2) << "the other tween and the sequence";
    Frames(10);
    EXPECT_EQ(theirs, 1.0f);
    // Stopped where the kill found it, short of its end.
    EXPECT_LT(mine, 1.0f);
}

TEST_F(TweensTest, EndedTweensAreFreedAtTheEndOfTheFrame) {
    float value = 0.0f;
    TweenHandle single = FloatTo(object, &value, 1.0f, 0.1f);
    Tween& element = FloatTo(object, &value, 1.0f, 0.1f);
    // Lasts 1.1 s: the element's 0.1 s, then the interval.
    TweenHandle sequence = tweens.CreateSequence(object).Append(element).AppendInterval(1.0f);
    TweenHandle elementHandle = element;
    // The element is counted beside its sequence here.
    EXPECT_EQ(tweens.ActiveCount(), 3);
    Frames(1);
    EXPECT_EQ(tweens.ActiveCount(), 2) << "a sequence's element lives as long as its sequence";
    EXPECT_FALSE(single.IsActive());
    EXPECT_TRUE(elementHandle.IsActive());
    // Reaches 1.1 s in total, which ends the sequence and with it the element.
    Frames(10);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(elementHandle.IsActive());
}

// A freed tween's memory and life go to the next tween of its size: the old handle still reads the
// old tween as ended, and never reaches the new one that took its place.
TEST(TweensPoolTest, AFreedTweensPlaceIsTakenByTheNextWithoutReachingItsHandles) {
    Engine engine;
    GameObject& object = engine.CreateObject("o");
    float value = 0.0f;
    auto make = [&](float end) -> Tween& {
        return engine.tweens().To(
            object, [&] { return value; }, [&](float v) { value = v; }, end, 0.1f);
    };
    Tween& first = make(1.0f);
    const TweenHandle firstHandle = first;
    Sequence& sequence = engine.tweens().CreateSequence(object);
    sequence.AppendInterval(0.05f).AppendCallback([] {});
    // The address is kept now because the sequence itself will be freed. It is used for comparing
    // and not read through.
    const void* sequenceAt = &sequence;
    // A third of a second, longer than either lasts, so both have ended and been freed at the end
    // of a frame.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 30.0);
    // The checks on reuse mean nothing while the first tween is alive, so the test stops here if
    // it is.
    ASSERT_FALSE(firstHandle.IsActive());
    EXPECT_EQ(value, 1.0f);

    Tween& second = make(2.0f);
    EXPECT_EQ(static_cast<const void*>(&second), static_cast<const void*>(&first)) << "the same memory";
    Sequence& again = engine.tweens().CreateSequence(object);
    EXPECT_EQ(static_cast<const void*>(&again), sequenceAt);
    bool called = false;
    again.AppendInterval(0.05f).AppendCallback([&] { called = true; });
    EXPECT_FALSE(firstHandle.IsActive()) << "the old handle does not see the new tween";
    // Acting through the old handle must do nothing, although a live tween now sits at the address
    // it once referred to.
    firstHandle.Kill();
    const TweenHandle secondHandle = second;
    EXPECT_TRUE(secondHandle.IsActive());
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 30.0);
    // Reaching 2 proves that the kill above did not hit the new tween.
    EXPECT_EQ(value, 2.0f) << "the new tween played to its own end";
    EXPECT_TRUE(called);
    EXPECT_FALSE(secondHandle.IsActive());
}

}  // namespace
}  // namespace platform
