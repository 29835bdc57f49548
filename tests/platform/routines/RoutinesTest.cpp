/*
 * Drives coroutines through whole engine frames and checks where in a frame each step runs, what
 * ends a routine and how a failure comes out. Probe's routines write entries into a Journal,
 * StageSystem adds the physics and animation stages to it, and the tests compare the result with
 * an exact sequence. A shared_ptr token handed to a routine lives in its coroutine frame, so the
 * use count tells whether that frame still exists. A Probe needs its journal before it starts a
 * routine that notes something, because the first step already runs inside StartRoutine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/log/LogCapture.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/routines/Routines.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

// Writes "what@frameCount" entries; its routines are the cases under test.
class Probe : public Component {
public:
    // Not owned. Note follows it without a check, so it has to be set first; AddProbe does that
    // for the fixture.
    Journal* journal = nullptr;
    std::function<void()> onUpdate;
    // The handle a routine uses to stop itself or its waiter. The test can assign it only after
    // StartRoutine has returned, which is why the routines that read it wait a frame first.
    RoutineHandle self;

    void Note(const std::string& what) {
        journal->push_back(what + "@" + std::to_string(engine().time().frameCount));
    }

    // Takes the wait by value, so it lives in the coroutine frame for as long as the routine is
    // suspended on it.
    template <class Wait>
    Routine WaitOnce(Wait wait) {
        Note("begin");
        co_await wait;
        Note("resumed");
    }
    Routine ReleaseAssetsOnce() {
        Note("begin");
        co_await engine().ReleaseUnusedAssets();
        Note("resumed");
    }
    // Notes once at the start and once after each wait, so a count of 2 gives three entries and a
    // count of 0 never suspends. The name is a value because callers pass literals: a reference
    // would point at a temporary that is gone by the first resume.
    Routine Frames(std::string name, int count) {
        Note(name);
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            Note(name);
        }
    }
    // Unlike Frames, this writes nothing before its first wait: a count of 3 gives three entries.
    Routine FixedSteps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            co_await NextFixedStep{};
            Note(name);
        }
    }
    // Frame waits mixed with a time wait, to show the order of one list of waiters.
    Routine SecondsThenNote(std::string name, double seconds) {
        co_await Seconds{seconds};
        Note(name);
    }
    // Never ends by itself, so the token is released only when the routine is stopped or
    // collected.
    Routine Forever([[maybe_unused]] std::shared_ptr<int> token) {
        for (;;) co_await NextFrame{};
    }
    // While the inner routine waits, both count as running, which makes two slots; after "outer
    // after" one is left. With innerFrames 0 the inner one ends inside the co_await.
    Routine Outer(int innerFrames) {
        Note("outer begin");
        co_await Frames("inner", innerFrames);
        Note("outer after");
        co_await NextFrame{};
        Note("outer end");
    }
    // A coroutine frame cannot be destroyed while it is executing, so stopping from inside lets
    // the step run on to its next co_await. "after stop" is therefore written and "never" is not.
    Routine StopsItselfNextFrame([[maybe_unused]] std::shared_ptr<int> token) {
        co_await NextFrame{};
        StopRoutine(self);
        Note("after stop");
        co_await NextFrame{};
        Note("never");
    }
    // Here self is the handle of the routine that awaits this one. Stopping that one takes this
    // one down too, but again not before the running step is over.
    Routine StopsItsWaiter() {
        co_await NextFrame{};
        StopRoutine(self);
        Note("inner after stop");
        co_await NextFrame{};
        Note("never");
    }
    // The token sits in the waiter's frame, not in the inner one, so it shows the release of the
    // waiter.
    Routine WaitsFor(Routine inner, [[maybe_unused]] std::shared_ptr<int> token) {
        co_await std::move(inner);
        Note("never");
    }
    // The handle is read one frame after the start, so the variable it points to must still exist
    // then.
    Routine Stops(RoutineHandle* other) {
        co_await NextFrame{};
        StopRoutine(*other);
        Note("stopped other");
    }
    Routine DeactivatesItsObject([[maybe_unused]] std::shared_ptr<int> token) {
        Note("begin");
        gameObject().SetActive(false);
        Note("still in step");
        co_await NextFrame{};
        Note("never");
    }
    // With framesFirst 0 the exception leaves the first step, inside StartRoutine; with 1 it
    // leaves the step resumed by the first frame.
    Routine Throws(std::string what, int framesFirst) {
        for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
        throw std::runtime_error(what);
    }
    // There is no try here: the failure of the inner routine is not passed on to its waiter, which
    // simply continues after the co_await.
    Routine AwaitsThrowing() {
        co_await Throws("inner broke", 1);
        Note("outer goes on");
    }
    // Starts routines from inside a running step, so the scheduler has to take in new slots while
    // it is still busy with this one. The counter behind finished must outlive them all.
    Routine Spawns(int count, int* finished) {
        for (int i = 0; i < count; ++i) StartRoutine(CountsAFrame(finished));
        co_await NextFrame{};
        Note("spawner");
    }
    Routine CountsAFrame(int* finished) {
        co_await NextFrame{};
        ++*finished;
    }
    // Runs `onEnd` when its frame is destroyed, that is when the routine is stopped.
    Routine RunsWhenStopped(std::function<void()> onEnd) {
        // Built in place from the braces, so there is no temporary whose destructor would run the
        // function a second time.
        struct AtEnd {
            std::function<void()> run;
            ~AtEnd() { run(); }
        } atEnd{std::move(onEnd)};
        for (;;) co_await NextFrame{};
    }

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Marks the physics steps and the stage after the frame's routines (animation), so a journal shows
// where in the frame a routine resumed.
class StageSystem : public EngineSystem {
public:
    explicit StageSystem(Journal& journal) : journal_(&journal) {}
    // Called for each fixed step, so a frame may show this entry several times or not at all.
    // Routines waiting for a fixed step are expected right after it.
    void PhysicsStep(Engine& engine, float) override { Note(engine, "physics"); }
    void Animate(Engine& engine, float) override { Note(engine, "animate"); }

private:
    void Note(Engine& engine, const char* what) {
        journal_->push_back(std::string(what) + "@" + std::to_string(engine.time().frameCount));
    }
    Journal* journal_;
};

// A failed routine fails the frame it failed in.
class RoutinesTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, since the probes and the stage system hold plain
    // pointers to it.
    Journal journal;
    StageSystem stages{journal};  // outlives the engine
    Engine engine;
    // This and probe refer to objects inside engine, and AddProbe also needs journal, so both have
    // to stay below those two members.
    GameObject& object = engine.CreateObject("x");
    Probe& probe = AddProbe(object);

    Probe& AddProbe(GameObject& o) {
        Probe& p = o.AddComponent<Probe>();
        p.journal = &journal;
        return p;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Hands over the entries and leaves the journal empty, so the next comparison sees only what
    // came after. Tests also call it without using the result, to drop the entries of the start.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(RoutinesTest, FirstStepRunsInsideStartAndEachWaitResumesAtItsPlaceInTheFrame) {
    // At 1/60 s a frame the first frame runs no fixed step and the second one.
    const Journal afterOneFrame{"update@1", "resumed@1", "animate@1", "physics@2", "update@2", "animate@2"};
    struct Case {
        const char* name;
        std::function<Routine(Probe&)> routine;
        Journal afterStart;
        Journal afterTwoFrames;
    };
    // After one frame 0.0167 s have passed and after two 0.0333 s, so the wait of 0.02 s ends in
    // frame 2, between update and animate. The fixed-step wait ends in frame 2 as well, but
    // between physics and update. Zero and negative times still cost one frame, while a finished
    // operation does not suspend at all and writes both entries inside the start.
    const std::vector<Case> cases{
        {"next frame", [](Probe& p) { return p.WaitOnce(NextFrame{}); }, {"begin@0"}, afterOneFrame},
        {"next fixed step",
         [](Probe& p) { return p.WaitOnce(NextFixedStep{}); },
         {"begin@0"},
         {"update@1", "animate@1", "physics@2", "resumed@2", "update@2", "animate@2"}},
        {"seconds",
         [](Probe& p) { return p.WaitOnce(Seconds{0.02}); },
         {"begin@0"},
         {"update@1", "animate@1", "physics@2", "update@2", "resumed@2", "animate@2"}},
        {"zero seconds", [](Probe& p) { return p.WaitOnce(Seconds{0.0}); }, {"begin@0"}, afterOneFrame},
        {"negative real seconds",
         [](Probe& p) { return p.WaitOnce(RealSeconds{-1.0}); },
         {"begin@0"},
         afterOneFrame},
        {"asset release", [](Probe& p) { return p.ReleaseAssetsOnce(); }, {"begin@0"}, afterOneFrame},
        {"operation already done",
         [](Probe& p) { return p.WaitOnce(AsyncOperation()); },
         {"begin@0", "resumed@0"},
         {"update@1", "animate@1", "physics@2", "update@2", "animate@2"}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case lets the frame count begin at 0. The journal and the stages
        // come before the engine because it works with them until it is destroyed.
        Journal j;
        StageSystem s(j);
        Engine e;
        Probe& p = e.CreateObject("x").AddComponent<Probe>();
        p.journal = &j;
        p.onUpdate = [&] { p.Note("update"); };
        e.AddSystem(s);

        const RoutineHandle handle = p.StartRoutine(c.routine(p));
        EXPECT_EQ(j, c.afterStart) << c.name;
        // One entry after the start means the routine is suspended at its wait; two mean it has
        // already run to its end.
        EXPECT_EQ(handle.IsRunning(), c.afterStart.size() == 1) << c.name;
        j.clear();

        e.Frame(kFrame);
        e.Frame(kFrame);
        EXPECT_EQ(j, c.afterTwoFrames) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        EXPECT_EQ(e.routines().RunningCount(), 0u) << c.name;
    }
}

TEST_F(RoutinesTest, WaitsBegunDuringAFrameResumeInALaterPass) {
    // Begun in Update, before the frame's routines: still the next frame, not this one.
    probe.onUpdate = [&] {
        // Without this guard each frame's Update would start two more routines.
        if (engine.time().frameCount != 1) return;
        probe.StartRoutine(probe.WaitOnce(NextFrame{}));
        probe.StartRoutine(probe.ReleaseAssetsOnce());
    };
    // Begun while its list is resumed: once per pass.
    probe.StartRoutine(probe.Frames("loop", 3));
    Frames(4);
    // In frame 1 the two waits begin in Update, before "loop" is resumed and waits again. They
    // have therefore waited longer in frame 2 and come before "loop@2".
    EXPECT_EQ(Take(), (Journal{"loop@0", "begin@1", "begin@1", "loop@1", "resumed@2", "resumed@2", "loop@2",
                               "loop@3"}));

    engine.AddSystem(stages);
    probe.StartRoutine(probe.FixedSteps("fixed", 3));
    // Time left over from earlier frames counts too. With a step of 0.02 s, four frames of 1/60 s
    // leave 0.0067 s; 0.045 s more make 0.0517 s, two steps, and the 0.0117 s left plus 0.02 s
    // make one. Each step is a pass of its own, so "fixed" resumes twice in frame 5.
    engine.Frame(0.045);  // two fixed steps
    engine.Frame(0.02);
    EXPECT_EQ(Take(), (Journal{"physics@5", "fixed@5", "physics@5", "fixed@5", "animate@5", "physics@6",
                               "fixed@6", "animate@6"}));
}

TEST_F(RoutinesTest, WaitersResumeInTheOrderTheyBeganToWait) {
    // a waits on time from before the first frame; b and c begin a new wait on each frame. At
    // frame 2 a is due as well, and by then it has waited longest.
    probe.StartRoutine(probe.Frames("b", 2));
    // Due at 0.0333 s, the end of the second frame, as one frame gives just 0.0167 s. It is
    // started after "b", so its place ahead of "b" in frame 2 cannot come from the order of
    // starting.
    probe.StartRoutine(probe.SecondsThenNote("a", 0.03));
    probe.StartRoutine(probe.Frames("c", 2));
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"b@0", "c@0", "b@1", "c@1", "a@2", "b@2", "c@2"}));
}

TEST_F(RoutinesTest, TimeWaitsFollowTheirClock) {
    struct Case {
        const char* name;
        float timeScale;
        std::function<Routine(Probe&)> routine;
        int resumedAt;  // frame count, 0 for never within the run
    };
    // At full speed 0.09 s are 5.4 frames, so the wait ends in frame 6; at half speed they are
    // 10.8 frames, so in frame 11. With a time scale of 0 the scaled clock stands still and even a
    // tiny wait never ends, but a wait of zero is due at once and resumes in frame 1.
    const std::vector<Case> cases{
        {"scaled", 1.0f, [](Probe& p) { return p.WaitOnce(Seconds{0.09}); }, 6},
        {"slow motion", 0.5f, [](Probe& p) { return p.WaitOnce(Seconds{0.09}); }, 11},
        {"paused", 0.0f, [](Probe& p) { return p.WaitOnce(Seconds{0.09}); }, 0},
        {"paused, tiny wait", 0.0f, [](Probe& p) { return p.WaitOnce(Seconds{1e-6}); }, 0},
        {"real while paused", 0.0f, [](Probe& p) { return p.WaitOnce(RealSeconds{0.09}); }, 6},
        {"real in slow motion", 0.5f, [](Probe& p) { return p.WaitOnce(RealSeconds{0.09}); }, 6},
        {"zero while paused", 0.0f, [](Probe& p) { return p.WaitOnce(Seconds{0.0}); }, 1},
    };
    for (const Case& c : cases) {
        Journal j;
        Engine e;
        Probe& p = e.CreateObject("x").AddComponent<Probe>();
        p.journal = &j;
        e.time().timeScale = c.timeScale;
        p.StartRoutine(c.routine(p));
        // 120 frames are two seconds, far beyond the latest expected resume in frame 11, so a
        // routine still waiting then counts as never resumed.
        for (int i = 0; i < 120; ++i) e.Frame(kFrame);
        const Journal expected = c.resumedAt == 0
                                     ? Journal{"begin@0"}
                                     : Journal{"begin@0", "resumed@" + std::to_string(c.resumedAt)};
        EXPECT_EQ(j, expected) << c.name;
    }
}

TEST_F(RoutinesTest, AwaitedRoutineRunsAtOnceAndItsWaiterGoesOnInTheSameCall) {
    engine.AddSystem(stages);
    const RoutineHandle outer = probe.StartRoutine(probe.Outer(2));
    EXPECT_EQ(Take(), (Journal{"outer begin@0", "inner@0"}));
    EXPECT_EQ(engine.routines().RunningCount(), 2u);

    Frames(2);
    // The inner routine ends in frame 2 and the outer one goes on in the same pass, before
    // animate. Its own wait begins during that pass and so lasts until frame 3.
    EXPECT_EQ(Take(),
              (Journal{"inner@1", "animate@1", "physics@2", "inner@2", "outer after@2", "animate@2"}));
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
    EXPECT_TRUE(outer.IsRunning());

    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (Journal{"physics@3", "outer end@3", "animate@3"}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(RoutinesTest, AwaitedRoutineThatNeverSuspendsDoesNotSuspendItsWaiter) {
    const RoutineHandle outer = probe.StartRoutine(probe.Outer(0));
    // The outer routine gets past its co_await within StartRoutine and stops only at its own
    // NextFrame, which leaves one routine running.
    EXPECT_EQ(Take(), (Journal{"outer begin@0", "inner@0", "outer after@0"}));
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (Journal{"outer end@1"}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(RoutinesTest, StopFromOutsideReleasesTheFrameAtOnce) {
    auto token = std::make_shared<int>();
    RoutineHandle handle = probe.StartRoutine(probe.Forever(token));
    const RoutineHandle copy = handle;
    engine.Frame(kFrame);
    // One reference is held here and one by the parameter in the coroutine frame.
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_TRUE(copy.IsRunning());

    probe.StopRoutine(handle);
    // Checked without a frame in between: StopRoutine itself destroys the coroutine frame. The
    // copied handle sees the end as well, since both name the same routine.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
    probe.StopRoutine(handle);  // stopping again does nothing
    // A stopped routine left behind in a list of waiters would be resumed by these frames.
    Frames(2);
}

TEST_F(RoutinesTest, RoutineThatStopsItselfEndsAfterItsCurrentStep) {
    auto token = std::make_shared<int>();
    probe.self = probe.StartRoutine(probe.StopsItselfNextFrame(token));
    const RoutineHandle copy = probe.self;
    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (Journal{"after stop@1"}));
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(copy.IsRunning());
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutinesTest, InnerRoutineThatStopsItsWaiterEndsWithItAfterItsStep) {
    auto token = std::make_shared<int>();
    // self names the outer routine, and the inner one stops it from its own step. The token back
    // at 1 shows that the waiter was released although it was not the one running.
    probe.self = probe.StartRoutine(probe.WaitsFor(probe.StopsItsWaiter(), token));
    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (Journal{"inner after stop@1"}));
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutinesTest, StoppingARoutineFromAnotherStopsTheRoutineItWaitsFor) {
    RoutineHandle outer = probe.StartRoutine(probe.Outer(5));
    // Started after the outer one, so "inner" has already resumed in frame 1 when this routine
    // stops it.
    probe.StartRoutine(probe.Stops(&outer));
    Take();
    engine.Frame(kFrame);
    // The outer one waits for "inner", which resumed first and is stopped with it.
    EXPECT_EQ(Take(), (Journal{"inner@1", "stopped other@1"}));
    // Three routines have ended: the outer one and its inner one by the stop, and the stopping one
    // by reaching its end.
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
    Frames(6);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutinesTest, StopAllRoutinesEndsOnlyThatComponentsRoutines) {
    Probe& other = AddProbe(engine.CreateObject("y"));
    probe.StartRoutine(probe.Outer(5));
    probe.StartRoutine(probe.Frames("mine", 5));
    other.StartRoutine(other.Frames("theirs", 5));
    Take();
    // Ends three slots of this probe, the Outer, its inner routine and "mine". The one still
    // running belongs to the other probe.
    probe.StopAllRoutines();
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (Journal{"theirs@1"}));
}

TEST_F(RoutinesTest, ManyOwnersStopOneByOneWhileTheOthersRunOn) {
    // Routines started round-robin, so that every owner's slots lie between everyone else's.
    constexpr std::size_t kOwners = 24;
    // A Ref turns false once its component is destroyed, which the last loop relies on.
    std::vector<Ref<Probe>> owners;
    std::vector<std::shared_ptr<int>> tokens;  // one per owner, held by each of its Forever routines
    std::vector<bool> stopped(kOwners, false);
    for (std::size_t i = 0; i < kOwners; ++i) {
        owners.emplace_back(AddProbe(engine.CreateObject("owner " + std::to_string(i))));
        tokens.push_back(std::make_shared<int>());
    }
    // Of every three rounds, two start a Forever and one an Outer. Twelve rounds give an owner 8
    // tokens held and 8 + 4 * 2 = 16 slots. Stopped owners are skipped because some of them are
    // inactive or destroyed by then.
    const auto startRound = [&](int routinesEach) {
        for (int r = 0; r < routinesEach; ++r) {
            for (std::size_t i = 0; i < kOwners; ++i) {
                if (stopped[i]) continue;
                Probe& owner = *owners[i];
                if (r % 3 == 2) {
                    owner.StartRoutine(owner.Outer(1000));  // two slots, the outer one listed
                } else {
                    owner.StartRoutine(owner.Forever(tokens[i]));
                }
            }
        }
    };
    const auto expectRunning = [&](const char* when) {
        std::size_t running = 0;
        for (std::size_t i = 0; i < kOwners; ++i) {
            // Less the reference in the tokens vector itself, this is the number of the owner's
            // Forever routines.
            const auto held = static_cast<std::size_t>(tokens[i].use_count() - 1);
            if (stopped[i]) {
                EXPECT_EQ(held, 0u) << when << ": owner " << i;
            } else {
                EXPECT_GT(held, 0u) << when << ": owner " << i;
            }
            // Right only while startRound is given a multiple of three: 8 Forever routines then
            // stand beside 4 Outer ones, 8 + 8 = 16 slots.
            running += held * 2;  // and one Outer (two slots) per two of them
        }
        EXPECT_EQ(engine.routines().RunningCount(), running) << when;
    };
    startRound(12);
    Frames(1);
    expectRunning("started");

    // Every third owner, each way a component's routines end, in an order unlike the start order.
    for (std::size_t i = 2; i < kOwners; i += 3) {
        // For i = 2, 5, ..., 23 this gives 21, 18, ..., 0: eight owners, taken from the back.
        const std::size_t at = kOwners - 1 - i;
        Probe& owner = *owners[at];
        // i % 9 is 2, 5 or 8 in turn and the division makes that 0, 1 or 2, so the three ways
        // alternate along the loop.
        switch (i % 9 / 3) {
            case 0:
                owner.StopAllRoutines();
                break;
            case 1:
                owner.gameObject().SetActive(false);
                break;
            default:
                engine.Destroy(owner.gameObject());
                break;
        }
        stopped[at] = true;
    }
    // Needed before counting, as a destroyed object gives up its routines only when the frame
    // carries out the destruction.
    Frames(1);
    expectRunning("a third stopped");

    // New routines take the freed slots, in between the lists that are left.
    startRound(6);
    // Stopping eight owners freed 8 * 16 = 128 slots, and six more rounds for the other sixteen
    // take 16 * 8 = 128, so the total is back at 384.
    Frames(2);
    expectRunning("more started");
    for (std::size_t i = 0; i < kOwners; ++i) {
        // Destroyed owners are passed over. For an inactive or already stopped one the call finds
        // nothing left to end.
        if (owners[i]) owners[i]->StopAllRoutines();
        stopped[i] = true;
    }
    expectRunning("all stopped");
}

TEST_F(RoutinesTest, StopAllCopesWithRoutinesThatStartAndStopOthersAsTheyEnd) {
    Probe& other = AddProbe(engine.CreateObject("y"));
    auto mine = std::make_shared<int>();
    auto theirs = std::make_shared<int>();
    // Captured by reference and filled in further down, after the routine that uses it has been
    // started but before anything ends that routine.
    RoutineHandle sibling;
    // Ending the first stops a later sibling of the same owner and starts routines on both owners.
    probe.StartRoutine(probe.RunsWhenStopped([&] {
        probe.StopRoutine(sibling);
        other.StartRoutine(other.Forever(theirs));
        probe.StartRoutine(probe.Forever(mine));
    }));
    probe.StartRoutine(probe.Forever(mine));
    sibling = probe.StartRoutine(probe.Forever(mine));
    probe.StartRoutine(probe.Outer(1000));
    Frames(1);

    probe.StopAllRoutines();
    EXPECT_EQ(mine.use_count(), 1) << "what started while its routines were stopped was stopped too";
    // The routine started on the other probe has a different owner, so it survives: one reference
    // here, one in its frame.
    EXPECT_EQ(theirs.use_count(), 2);
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
    // Resumes whatever is still listed, which would bring out an entry left over from the
    // stopping.
    Frames(1);
    EXPECT_EQ(theirs.use_count(), 2);
}

TEST_F(RoutinesTest, RoutineEndsWithItsComponent) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject&, Probe&)> end;
        bool endsAtOnce;  // otherwise with the frame's end, when the destruction happens
    };
    const std::vector<Case> cases{
        {"object destroyed", [](Engine& e, GameObject& o, Probe&) { e.Destroy(o); }, false},
        {"component destroyed", [](Engine& e, GameObject&, Probe& p) { e.Destroy(p); }, false},
        {"object deactivated", [](Engine&, GameObject& o, Probe&) { o.SetActive(false); }, true},
        {"parent deactivated",
         [](Engine& e, GameObject& o, Probe&) {
             GameObject& parent = e.CreateObject("parent");
             o.transform().SetParent(&parent.transform(), false);
             parent.SetActive(false);
         },
         true},
    };
    for (const Case& c : cases) {
        Journal j;
        Engine e;
        GameObject& o = e.CreateObject("x");
        Probe& p = o.AddComponent<Probe>();
        p.journal = &j;
        auto token = std::make_shared<int>();
        const RoutineHandle forever = p.StartRoutine(p.Forever(token));
        const RoutineHandle nested = p.StartRoutine(p.Outer(100));
        e.Frame(kFrame);

        c.end(e, o, p);
        // Two means the routine still holds its token: Destroy only marks the object or component,
        // and the next Frame carries it out. Deactivation releases the token inside the call.
        EXPECT_EQ(token.use_count(), c.endsAtOnce ? 1 : 2) << c.name;
        e.Frame(kFrame);
        EXPECT_EQ(token.use_count(), 1) << c.name;
        EXPECT_FALSE(forever.IsRunning()) << c.name;
        EXPECT_FALSE(nested.IsRunning()) << c.name;
        EXPECT_EQ(e.routines().RunningCount(), 0u) << c.name;

        const Journal before = j;
        // Left out for the destroyed cases, where the object itself may be gone by now.
        if (c.endsAtOnce) o.SetActive(true);  // coming back does not bring them back
        e.Frame(kFrame);
        e.Frame(kFrame);
        EXPECT_EQ(j, before) << c.name;
    }
}

TEST_F(RoutinesTest, DeactivatingItsOwnObjectEndsTheRoutineAfterThatStep) {
    auto token = std::make_shared<int>();
    const RoutineHandle handle = probe.StartRoutine(probe.DeactivatesItsObject(token));
    // Both entries carry frame 0, as everything happened inside StartRoutine. The handle it
    // returns names a routine that has already ended.
    EXPECT_EQ(Take(), (Journal{"begin@0", "still in step@0"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(token.use_count(), 1);

    // The same from the first step of an awaited routine: its waiter does not go on either.
    object.SetActive(true);
    auto outerToken = std::make_shared<int>();
    // The inner routine deactivates the object while the waiter has only just reached its
    // co_await, all within one StartRoutine call. Two tokens are used so that the release of each
    // frame can be checked separately.
    const RoutineHandle outer =
        probe.StartRoutine(probe.WaitsFor(probe.DeactivatesItsObject(token), outerToken));
    EXPECT_EQ(Take(), (Journal{"begin@0", "still in step@0"}));
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(outerToken.use_count(), 1);
    object.SetActive(true);
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutinesTest, RoutineOfAnOwnerThatIsGoneIsNeverResumed) {
    // A scheduler the scene graph does not tell about stopped components.
    Time time;
    // Separate from engine.routines(), so nothing calls it when the probe is stopped or destroyed;
    // it has to notice the missing owner by itself.
    Routines routines(time);
    auto token = std::make_shared<int>();
    const RoutineHandle waiting = routines.Start(probe, probe.WaitOnce(NextFrame{}));
    const RoutineHandle fixed = routines.Start(probe, probe.WaitOnce(NextFixedStep{}));
    const RoutineHandle holding = routines.Start(probe, probe.Forever(token));
    routines.Start(probe, probe.Outer(3));
    // Three single routines, plus an Outer and its inner one.
    EXPECT_EQ(routines.RunningCount(), 5u);
    Take();

    engine.Destroy(object);
    engine.Frame(kFrame);
    // The handles and the count report the end before this scheduler has made a pass; the
    // coroutine frames themselves may be released as late as the passes below.
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_FALSE(fixed.IsRunning());
    EXPECT_FALSE(holding.IsRunning());
    EXPECT_EQ(routines.RunningCount(), 0u);

    // The engine advances its own clock, not this one, so the frame count is moved on by hand to
    // make the waits due.
    ++time.frameCount;
    routines.ResumeFixedStep();
    routines.ResumeFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(token.use_count(), 1) << "collected at its next chance to resume";
}

TEST_F(RoutinesTest, StartingOnAnInactiveOrDyingComponentIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject&)> prepare;
    };
    const std::vector<Case> cases{
        {"inactive object", [](Engine&, GameObject& o) { o.SetActive(false); }},
        {"inactive parent",
         [](Engine& e, GameObject& o) {
             GameObject& parent = e.CreateObject("parent");
             o.transform().SetParent(&parent.transform(), false);
             parent.SetActive(false);
         }},
        {"object being destroyed", [](Engine& e, GameObject& o) { e.Destroy(o); }},
    };
    for (const Case& c : cases) {
        Journal j;
        Engine e;
        GameObject& o = e.CreateObject("x");
        Probe& p = o.AddComponent<Probe>();
        p.journal = &j;
        c.prepare(e, o);

        LogCapture log;
        auto token = std::make_shared<int>();
        // The token is already in the coroutine frame although no step has run, so a refusal has
        // to destroy that frame to let it go.
        EXPECT_FALSE(p.StartRoutine(p.Forever(token)).IsRunning()) << c.name;
        // This one would write "begin" if its first step ran, which the empty journal below rules
        // out.
        EXPECT_FALSE(p.StartRoutine(p.WaitOnce(NextFrame{})).IsRunning()) << c.name;
        EXPECT_TRUE(log.Mentions(LogLevel::Error, "'x' is inactive")) << c.name;
        EXPECT_TRUE(j.empty()) << c.name << ": the first step never runs";
        EXPECT_EQ(token.use_count(), 1) << c.name << ": the refused routine is released";
        EXPECT_EQ(e.routines().RunningCount(), 0u) << c.name;
    }
}

// The window catches what a frame throws and plays on: only the routines that failed have ended.
TEST_F(RoutinesTest, ExceptionEndsOnlyTheRoutineItEscapes) {
    LogCapture log;
    // Fails within this call, yet StartRoutine returns normally with a handle that is not running;
    // the exception comes out of the next Frame.
    const RoutineHandle atOnce = probe.StartRoutine(probe.Throws("first step broke", 0));
    EXPECT_FALSE(atOnce.IsRunning());
    const RoutineHandle later = probe.StartRoutine(probe.Throws("later step broke", 1));
    const RoutineHandle bystander = probe.StartRoutine(probe.Frames("bystander", 3));
    const RoutineHandle waiter = probe.StartRoutine(probe.AwaitsThrowing());
    // Three routines have failed by the end of this frame. One exception can leave it, so the
    // other two failures are looked for in the log.
    EXPECT_THROW(engine.Frame(kFrame), RoutineFailure) << "the first failure";
    EXPECT_FALSE(later.IsRunning());
    EXPECT_TRUE(bystander.IsRunning());
    EXPECT_FALSE(waiter.IsRunning()) << "its inner routine failed, and it went on to its end";
    for (const char* what : {"later step broke", "inner broke"}) {
        EXPECT_TRUE(log.Mentions(LogLevel::Error, what)) << what;
    }
    // Neither frame throws, so the failures were used up by the one before, and the bystander
    // reaches its end.
    Frames(2);
    EXPECT_EQ(Take(),
              (Journal{"bystander@0", "bystander@1", "outer goes on@1", "bystander@2", "bystander@3"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutinesTest, RoutinesStartedDuringAStepRunAlongsideAndSlotsAreReused) {
    for (int round = 1; round <= 2; ++round) {
        int finished = 0;
        probe.StartRoutine(probe.Spawns(200, &finished));
        // The 200 started from inside the first step and the routine that started them.
        EXPECT_EQ(engine.routines().RunningCount(), 201u);
        engine.Frame(kFrame);
        EXPECT_EQ(finished, 200);
        // One frame is run per round, so the frame number equals the round. The second round
        // begins with all slots of the first given back.
        EXPECT_EQ(Take(), (Journal{"spawner@" + std::to_string(round)}));
        EXPECT_EQ(engine.routines().RunningCount(), 0u);
    }
}

TEST_F(RoutinesTest, AFailureIsThrownOutOfItsFrameNamingTheOwnerOnceTheFrameIsComplete) {
    probe.StartRoutine(probe.Throws("later step broke", 1));
    probe.StartRoutine(probe.Frames("bystander", 1));
    try {
        engine.Frame(kFrame);
        // Reached when nothing is thrown; without it the checks in the handler would be skipped
        // and the test would pass.
        ADD_FAILURE() << "the frame did not throw";
    } catch (const RoutineFailure& failure) {
        const std::string what = failure.what();
        EXPECT_NE(what.find("Probe"), std::string::npos) << what;
        EXPECT_NE(what.find("on \"x\" failed: later step broke"), std::string::npos) << what;
    }
    // The bystander stands behind the failing routine in the list and is still resumed, so the
    // exception is held back until the pass is over.
    EXPECT_EQ(engine.routines().RunningCount(), 0u) << "the bystander finished in the failed frame";
    EXPECT_NO_THROW(engine.Frame(kFrame)) << "a failure is thrown once";
}

TEST_F(RoutinesTest, FailuresBetweenFramesAreThrownByTheNextFrameAndLaterOnesLogged) {
    LogCapture log;
    // Both fail inside StartRoutine, with no frame running. The first is kept for the next Frame
    // to throw, and the second goes to the log.
    probe.StartRoutine(probe.Throws("first step broke", 0));
    probe.StartRoutine(probe.Throws("second first step broke", 0));
    EXPECT_TRUE(log.Mentions(LogLevel::Error, "second first step broke"));
    try {
        engine.Frame(kFrame);
        ADD_FAILURE() << "the frame did not throw";
    } catch (const RoutineFailure& failure) {
        // The word "failed: " matters here, as the second message ends in "first step broke" too.
        EXPECT_TRUE(std::string(failure.what()).ends_with("failed: first step broke")) << failure.what();
    }
}

}  // namespace
}  // namespace platform
