/*
 * Plays sequences frame by frame on a real engine and checks what they do to plain floats and to a
 * journal of fired callbacks. Tweens are built first, handed to a sequence by append, join or
 * insert, and then moved by the sequence as the engine steps. Most frames last 0.1 s, so a frame
 * count reads as tenths of a second. A slot starts at -1, a value no tween here produces, so -1
 * later means that its element has not been reached. The journal's order is part of what is
 * checked, above all for completion and kill.
 */
#include "platform/tweens/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/TweenHandle.h"
#include "platform/tweens/Tweens.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// The references are bound from the engine while members initialise in declaration order, so the
// engine has to stay declared before them.
class SequenceTest : public ::testing::Test {
protected:
    Engine engine;
    Tweens& tweens = engine.tweens();
    GameObject& object = engine.CreateObject("sequenced");
    Journal journal;

    // A linear tween of *slot from 0 to 1; *slot stays untouched until the tween first sets it.
    ValueTween<float>& Progress(float* slot, float duration, const GameObject* link = nullptr) {
        ValueTween<float>& t = tweens.To(
            link ? *link : object, [] { return 0.0f; }, [slot](float v) { *slot = v; }, 1.0f, duration);
        t.SetEase(Ease::Linear);
        return t;
    }
    // A linear tween of *slot from its value at start to `end`.
    ValueTween<float>& To(float* slot, float end, float duration) {
        ValueTween<float>& t = tweens.To(
            object, [slot] { return *slot; }, [slot](float v) { *slot = v; }, end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }
    // The text is moved into the callback, which therefore doesn't depend on the caller's string.
    // The fixture is held by pointer and must outlive the callback.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { journal.push_back(what); };
    }
    std::function<void()> NoteFrame(std::string what) {
        // The frame count is read when the callback fires, not when it is built, so the journal
        // shows the frame of each firing.
        return [this, what = std::move(what)] {
            journal.push_back(what + "@" + std::to_string(engine.time().frameCount));
        };
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }
};

TEST_F(SequenceTest, ElementsPlayInTheirSlotsAndCallbacksFireAtTheirTimes) {
    struct Slot {
        const char* name;
        double start;
        double duration;
        float value = -1.0f;
    };
    // Expected times, worked out by hand. E joins C even though D was inserted in between: it
    // starts at 1.0 + 0.1 = 1.1, not near D's 0.3. C ends at 2.0 and the interval adds 0.5, which
    // puts the end callback at 2.5 s, frame 25.
    std::array<Slot, 5> slots = {{
        {"A appended", 0.0, 1.0},
        {"B joined to A", 0.0, 0.5},
        {"C appended after A", 1.0, 1.0},
        {"D inserted at 0.3", 0.3, 0.4},
        {"E joined to C, delayed 0.1", 1.1, 0.2},
    }};
    Sequence& sequence = tweens.CreateSequence(object);
    sequence.Append(Progress(&slots[0].value, 1.0f))
        .Join(Progress(&slots[1].value, 0.5f))
        .Append(Progress(&slots[2].value, 1.0f))
        .Insert(0.3f, Progress(&slots[3].value, 0.4f))
        .Join(Progress(&slots[4].value, 0.2f).SetDelay(0.1f))
        .AppendInterval(0.5f)
        .AppendCallback(NoteFrame("end"))
        .InsertCallback(0.0f, NoteFrame("zero"))
        .InsertCallback(1.5f, NoteFrame("mid"));
    sequence.OnComplete(NoteFrame("complete")).OnKill(NoteFrame("kill"));
    EXPECT_TRUE(journal.empty()) << "a callback at 0 waits for the first update";

    for (int frame = 1; frame <= 25; ++frame) {
        engine.Frame(0.1);
        const double t = frame * 0.1;
        for (const Slot& s : slots) {
            // The small margin keeps a frame time that rounds just below a start from counting as
            // before it. From the start on, the slot must hold progress clamped to 0..1, so
            // finished elements stay at 1.
            const double expected =
                t + 1e-6 < s.start ? -1.0 : std::clamp((t - s.start) / s.duration, 0.0, 1.0);
            EXPECT_NEAR(s.value, expected, 1e-4) << s.name << " at " << t;
        }
    }
    // On the last frame the timeline's own callback comes first, then completion, then kill. The
    // callback at 0 was added after the end callback yet fires first, because time decides the
    // order.
    EXPECT_EQ(journal, (Journal{"zero@1", "mid@15", "end@25", "complete@25", "kill@25"}));
}

TEST_F(SequenceTest, AnElementStartsFromWhereTheValueIsWhenTheSequenceReachesIt) {
    // Rise to 1 over 0.5 s, then fall to 0: at 0.6 s the fall started from 1, also when one frame
    // steps over the switch.
    for (const auto& [frame, count] : {std::pair{0.1, 6}, std::pair{0.2, 3}}) {
        Engine e;
        float value = 0.0f;
        GameObject& o = e.CreateObject("o");
        // The getter reads the live value, so the start depends on when it is called. With 0.2 s
        // frames the third goes from 0.4 to 0.6 s: the rise must be finished at 1 before the fall
        // reads its start, giving 1 - 0.1 / 0.5 = 0.8. Reading the 0.8 left by the previous frame
        // would give 0.64.
        auto to = [&](float end) -> Tween& {
            return e.tweens()
                .To(
                    o, [&] { return value; }, [&](float v) { value = v; }, end, 0.5f)
                .SetEase(Ease::Linear);
        };
        e.tweens().CreateSequence(o).Append(to(1.0f)).Append(to(0.0f));
        for (int i = 0; i < count; ++i) e.Frame(frame);
        EXPECT_NEAR(value, 0.8f, 1e-4f) << "frames of " << frame;
    }
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndCallbacksFireOnForwardPasses) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float expected;
        int calls;
        bool active;
    };
    // In the endless case 1013 frames are 101.3 s: 101 passes are done and the next runs backward,
    // so the value is 10 * (1 - 0.3) = 7. Forward passes are numbers 0, 2, up to 100, which makes
    // 51 calls; a backward pass crosses 0.5 without calling.
    for (const Case& c : {
             Case{"restart, second loop", 3, LoopType::Restart, 16, 6.0f, 2, true},
             Case{"restart, done", 3, LoopType::Restart, 30, 10.0f, 3, false},
             Case{"yoyo, on the way back", 2, LoopType::Yoyo, 16, 4.0f, 1, true},
             Case{"yoyo, done", 2, LoopType::Yoyo, 20, 0.0f, 1, false},
             Case{"endless yoyo after many loops", -1, LoopType::Yoyo, 1013, 7.0f, 51, true},
         }) {
        Engine e;
        GameObject& o = e.CreateObject("o");
        float value = 0.0f;
        int calls = 0;
        Tween& step = e.tweens()
                          .To(
                              o, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                          .SetEase(Ease::Linear);
        TweenHandle handle = e.tweens()
                                 .CreateSequence(o)
                                 .Append(step)
                                 .InsertCallback(0.5f, [&] { ++calls; })
                                 .SetLoops(c.loops, c.type);
        for (int i = 0; i < c.frames; ++i) e.Frame(0.1);
        EXPECT_NEAR(value, c.expected, 2e-3f) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(handle.IsActive(), c.active) << c.name;
    }
}

TEST_F(SequenceTest, RestartPutsLaterElementsBackToTheirStart) {
    float early = -1.0f;
    float late = -1.0f;
    tweens.CreateSequence(object)
        .Append(Progress(&early, 1.0f))
        .Insert(0.5f, Progress(&late, 0.5f))
        .SetLoops(2, LoopType::Restart);
    // 1.2 s is 0.2 s into the second loop. The late slot ended the first loop at 1, so 0 here
    // shows it was put back rather than left at its end.
    Frames(12);
    EXPECT_NEAR(early, 0.2f, 1e-4f);
    EXPECT_EQ(late, 0.0f) << "the second loop has not reached it yet";
}

TEST_F(SequenceTest, KillCompletingPlaysOutTheRestInTimelineOrder) {
    struct Case {
        bool complete;
        Journal expected;
        float a;
        float c;
    };
    // Both cases are killed at 0.5 s, after the early callback. Completing runs what remains by
    // time, then the sequence's completion, then the element kills and last its own kill. Without
    // completing, only the kills follow, A stays at 0.5 and C is never set.
    for (const Case& k : {
             Case{true,
                  {"early", "A complete", "at 1", "C complete", "at 2", "complete", "A kill", "C kill",
                   "kill"},
                  1.0f,
                  1.0f},
             Case{false, {"early", "A kill", "C kill", "kill"}, 0.5f, -1.0f},
         }) {
        journal.clear();
        float a = -1.0f;
        float c = -1.0f;
        Sequence& sequence = tweens.CreateSequence(object);
        sequence.Append(Progress(&a, 1.0f).OnComplete(Note("A complete")).OnKill(Note("A kill")))
            .AppendCallback(Note("at 1"))
            .Append(Progress(&c, 1.0f).OnComplete(Note("C complete")).OnKill(Note("C kill")))
            .AppendCallback(Note("at 2"))
            .InsertCallback(0.2f, Note("early"));
        sequence.OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(5);
        sequence.Kill(k.complete);
        // Two more seconds would carry a live sequence past its end, so anything still playing
        // after the kill would show up in the journal or the slots.
        Frames(20);
        EXPECT_EQ(journal, k.expected) << "complete " << k.complete;
        EXPECT_NEAR(a, k.a, 1e-4f);
        EXPECT_EQ(c, k.c);
    }
}

TEST_F(SequenceTest, CompletingItselfFromItsOwnCallbackFiresTheRestOnce) {
    float value = -1.0f;
    Sequence& sequence = tweens.CreateSequence(object);
    sequence.Append(Progress(&value, 1.0f))
        .InsertCallback(0.5f,
                        [&] {
                            journal.push_back("half");
                            // The kill arrives while the sequence is in the middle of firing this
                            // callback. The rest must play out once, without firing this one
                            // again, and the outer update must not repeat any of it afterwards.
                            sequence.Kill(true);
                        })
        .InsertCallback(0.8f, Note("later"))
        .AppendCallback(Note("end"));
    sequence.OnComplete(Note("complete")).OnKill(Note("kill"));
    Frames(20);
    EXPECT_EQ(journal, (Journal{"half", "later", "end", "complete", "kill"}));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, ASequenceNestsInAnother) {
    float first = -1.0f;
    float inner = -1.0f;
    // The nested sequence takes 0.5 to 1.0 s of each outer loop. After 7 frames it is 0.2 s in, so
    // inner is 0.2 / 0.5 = 0.4; its end callback fires once per outer loop, on frames 10 and 20,
    // ahead of the outer completion.
    Sequence& nested = tweens.CreateSequence(object);
    nested.Append(Progress(&inner, 0.5f)).AppendCallback(NoteFrame("inner end"));
    tweens.CreateSequence(object)
        .Append(Progress(&first, 0.5f))
        .Append(nested)
        .SetLoops(2)
        .OnComplete(NoteFrame("outer end"));
    Frames(4);
    EXPECT_EQ(inner, -1.0f);
    Frames(3);
    EXPECT_NEAR(inner, 0.4f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(inner, 0.0f, 1e-4f) << "the second loop put the nested sequence back to its start";
    Frames(8);
    EXPECT_EQ(inner, 1.0f);
    EXPECT_EQ(journal, (Journal{"inner end@10", "inner end@20", "outer end@20"}));
}

TEST_F(SequenceTest, AnElementWhoseObjectGoesDiesAloneAndTheRestPlaysOn) {
    GameObject& doomed = engine.CreateObject("doomed");
    float first = -1.0f;
    float second = -1.0f;
    Sequence& sequence = tweens.CreateSequence(object);
    sequence.Append(Progress(&first, 1.0f, &doomed).OnKill(Note("first kill")))
        .Append(Progress(&second, 1.0f))
        .OnComplete(Note("complete"));
    Frames(5);
    // Destroyed between frames at 0.5 s: the next frame would have set 0.6, but it only fires the
    // element's kill. The sequence is linked to another object and runs its full 2 s, 20 frames in
    // all.
    engine.Destroy(doomed);
    Frames(1);
    EXPECT_NEAR(first, 0.5f, 1e-4f) << "no set after the destruction was asked for";
    EXPECT_EQ(journal, (Journal{"first kill"}));
    Frames(14);
    EXPECT_EQ(second, 1.0f);
    EXPECT_EQ(journal, (Journal{"first kill", "complete"}));
}

TEST_F(SequenceTest, KillAllFromACallbackStopsTheTimeline) {
    float value = -1.0f;
    tweens.CreateSequence(object)
        .Append(Progress(&value, 2.0f).OnKill(Note("element kill")))
        .InsertCallback(0.5f, [this] { tweens.KillAll(); })
        .InsertCallback(1.0f, Note("too late"))
        .OnKill(Note("kill"));
    Frames(20);
    // The element's kill comes before the sequence's, and the callback at 1.0 s never fires
    // although the frames run past it.
    EXPECT_EQ(journal, (Journal{"element kill", "kill"}));
    // 0.5 s of 2 s: the element had already been moved to the callback's time when the kill came.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, EaseWarpsTheTimelineAndUnscaledSequencesIgnoreTheTimeScale) {
    float eased = -1.0f;
    float unscaled = -1.0f;
    tweens.CreateSequence(object).Append(Progress(&eased, 1.0f)).SetEase(Ease::InQuad);
    tweens.CreateSequence(object).Append(Progress(&unscaled, 1.0f)).SetUpdate(true);
    Frames(5);
    EXPECT_NEAR(eased, 0.25f, 1e-4f);
    // From here scaled time stands still. The eased sequence keeps the 0.5 * 0.5 = 0.25 that
    // InQuad gives at half time, while the unscaled one goes on from 0.5 to 0.8.
    engine.time().timeScale = 0.0f;
    Frames(3);
    EXPECT_NEAR(eased, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.8f, 1e-4f);
}

TEST_F(SequenceTest, PrependIntervalMovesEverythingLater) {
    float value = -1.0f;
    bool called = false;
    // The interval is added last yet shifts what is already there: the element moves to 0.5..1.5 s
    // and the callback from 1.0 to 1.5 s. At 1.0 s the element is therefore only halfway.
    tweens.CreateSequence(object)
        .Append(Progress(&value, 1.0f))
        .AppendCallback([&] { called = true; })
        .PrependInterval(0.5f);
    Frames(4);
    EXPECT_EQ(value, -1.0f);
    Frames(6);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(called);
    Frames(5);
    EXPECT_TRUE(called);
}

TEST_F(SequenceTest, ElementsAreTakenOnlyBeforeEitherSidePlays) {
    LogCapture log;
    float value = -1.0f;
    ValueTween<float>& running = Progress(&value, 1.0f);
    ValueTween<float>& shared = Progress(&value, 1.0f);
    Sequence& first = tweens.CreateSequence(object);
    first.Append(shared);
    // This frame sets both the lone tween and the first sequence playing; the refusals below
    // depend on it.
    Frames(1);
    // Two errors here, one for a tween already playing on its own and one for a tween the first
    // sequence holds. The next line adds two more, as a playing sequence takes neither an element
    // nor a callback. The chains carry on after a refusal, so each call logs its own line.
    tweens.CreateSequence(object).Append(running).Append(shared);
    first.Append(Progress(&value, 1.0f)).AppendCallback([] {});
    EXPECT_EQ(log.Lines().size(), 4u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace platform
