/*
 * Plays small controllers through an engine frame by frame and checks which state an animator is
 * in, how far along it is, which events fire and what it logs. Controller supplies shared clips,
 * parameters and the Idle state; a test adds what it needs, attaches the result to an object, sets
 * parameters and runs frames. The journal on the same object tells in which frame an event
 * arrived, while CurrentStateName, CurrentNormalisedTime and Sample show the position. Where the
 * cases of a table run frames of their own, each gets a new engine, so that frame numbers start
 * again at 1.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/EventJournal.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// Clips and parameters every case starts from, with one state, Idle, the default. "Loop" ticks half-way
// through each pass; "Once" marks its quarter, its half and its end.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(AnimationClip("Idle", 2.0f, true));
    c->AddClip(AnimationClip("Loop", 1.0f, true, {{0.5f, "Tick", ""}}));
    // Event times are fractions of the clip, not seconds: on this 0.1 s clip 0.5 means 0.05 s in.
    c->AddClip(AnimationClip("Short", 0.1f, true, {{0.5f, "Tick", ""}}));
    c->AddClip(
        AnimationClip("Once", 1.0f, false, {{0.25f, "Quarter", ""}, {0.5f, "Half", ""}, {1.0f, "End", ""}}));
    c->AddParameter("Go", Type::Trigger);
    c->AddParameter("Fire", Type::Trigger);
    c->AddParameter("Armed", Type::Bool);
    c->AddParameter("Power", Type::Float);
    c->AddParameter("Count", Type::Int);
    c->AddParameter("SpeedK", Type::Float, 1.0f);
    // The first state added becomes the default, so a test that wants to start elsewhere must call
    // SetDefaultState or Play.
    c->AddState(0, {.name = "Idle", .clip = "Idle"});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // journal stays null until this has run, so a test must call it before reading or registering
    // anything there. The journal has to sit on the same object as the animator, because events go
    // no further than that object.
    Animator& Make(std::shared_ptr<const AnimatorController> controller) {
        journal = &hero.AddComponent<EventJournal>();
        return hero.AddComponent<Animator>(std::move(controller));
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    Engine engine;
    // Initialised from engine, so it has to be declared after it: members are set up in the order
    // of their declaration.
    GameObject& hero = engine.CreateObject("hero");
    EventJournal* journal = nullptr;
};

TEST_F(AnimatorTest, EventsFireOncePerPassOfTheClip) {
    struct Case {
        const char* what;
        const char* state;
        double frame;
        int frames;
        // The frame numbers in which Tick fired; two crossings in one frame give the number twice.
        std::vector<int> tickFrames;
    };
    // In the first case the ticks at 0.5, 1.5 and 2.5 s fall on frames 30, 90 and 150, and 200
    // frames stop short of 3.5 s. In the last, ticks fall at 0.05, 0.15, 0.25 s and so on. Frame 1
    // runs to 0.25 s and fires three, the one exactly at its end included; frame 2 runs to 0.5 s
    // and adds only 0.35 and 0.45.
    const Case cases[] = {
        {"looping clip over three passes", "Loop", 1.0 / 60.0, 200, {30, 90, 150}},
        {"frames of 0.1 s land exactly on the event and fire it once", "Loop", 0.1, 16, {5, 15}},
        {"a 0.1 s loop under 0.25 s frames: every crossing fires",
         "Short",
         0.25,
         4,
         {1, 1, 1, 2, 2, 3, 3, 3, 4, 4}},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject& o = e.CreateObject("o");
        auto& j = o.AddComponent<EventJournal>();
        auto controller = Controller();
        controller->AddState(0, {.name = "Play", .clip = c.state});
        controller->SetDefaultState(0, "Play");
        o.AddComponent<Animator>(controller);
        for (int i = 0; i < c.frames; ++i) e.Frame(c.frame);
        EXPECT_EQ(j.FramesOf("Tick"), c.tickFrames) << c.what;
    }
}

TEST_F(AnimatorTest, NonLoopingClipFiresEachEventOnceInOrderThenHolds) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Throw", .clip = "Once"});
    controller->SetDefaultState(0, "Throw");
    Animator& animator = Make(controller);
    // Three seconds, three times the length of the clip, so an event that came round again would
    // show up as a repeat.
    Frames(30, 0.1);
    EXPECT_EQ(journal->Functions(), (std::vector<std::string>{"Quarter", "Half", "End"}));
    EXPECT_EQ(journal->FramesOf("End"), std::vector<int>{10});
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 3.0f, 1e-4f) << "normalised time runs on past the end";
    EXPECT_FLOAT_EQ(animator.Sample().clipTime, 1.0f) << "the pose holds the last frame";
}

TEST_F(AnimatorTest, SpeedsScaleTheClip) {
    struct Case {
        const char* what;
        float stateSpeed;
        bool speedParameter;
        float parameterValue;
        float animatorSpeed;
        float timeScale;
        bool unscaled;
        std::vector<int> endFrames;  // frames of 0.1 s
    };
    // The state's speed, the named parameter's value and the animator's speed are multiplied, and
    // timeScale comes on top unless the animator is unscaled. In the third case 4 times 0.5 is 2,
    // so the 1 s clip ends at 0.5 s, in frame 5.
    const Case cases[] = {
        {"state speed 2: the 1 s clip ends after 0.5 s", 2.0f, false, 1.0f, 1.0f, 1.0f, false, {5}},
        {"speed parameter 0.5 doubles the clip", 1.0f, true, 0.5f, 1.0f, 1.0f, false, {20}},
        {"state speed times the parameter", 4.0f, true, 0.5f, 1.0f, 1.0f, false, {5}},
        {"animator speed 2", 1.0f, false, 1.0f, 2.0f, 1.0f, false, {5}},
        {"slow motion stretches it", 1.0f, false, 1.0f, 1.0f, 0.5f, false, {20}},
        {"unless the animator runs on real time", 1.0f, false, 1.0f, 1.0f, 0.5f, true, {10}},
        {"speed 0 holds", 0.0f, false, 1.0f, 1.0f, 1.0f, false, {}},
        {"a negative parameter holds too", 1.0f, true, -1.0f, 1.0f, 1.0f, false, {}},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject& o = e.CreateObject("o");
        auto& j = o.AddComponent<EventJournal>();
        auto controller = Controller();
        controller->AddState(0, {.name = "Run",
                                 .clip = "Once",
                                 .speed = c.stateSpeed,
                                 .speedParameter = c.speedParameter ? "SpeedK" : ""});
        controller->SetDefaultState(0, "Run");
        Animator& a = o.AddComponent<Animator>(controller);
        a.SetFloat("SpeedK", c.parameterValue);
        a.SetSpeed(c.animatorSpeed);
        a.SetUpdatesUnscaled(c.unscaled);
        e.time().timeScale = c.timeScale;
        // 3 s in all, beyond the slowest expected end at 2 s, so an empty list means that the clip
        // did not get to its end.
        for (int i = 0; i < 30; ++i) e.Frame(0.1);
        EXPECT_EQ(j.FramesOf("End"), c.endFrames) << c.what;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Shoot", .clip = "Once"});
    controller->AddTransition(0, {.to = "Shoot", .conditions = {{.parameter = "Go"}}});
    Animator& animator = Make(controller);
    engine.Frame(0.1);
    animator.SetTrigger("Go");
    // The frame that takes the transition also moves the new state by its whole 0.1 s, so five
    // frames give 0.5.
    Frames(5, 0.1);
    // Had the trigger stayed set, the any-state transition would re-enter Shoot on every frame.
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 0.5f, 1e-5f);
    animator.SetTrigger("Go");
    engine.Frame(0.1);
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 0.1f, 1e-5f) << "a new trigger enters the state again";
}

TEST_F(AnimatorTest, TriggerNoTransitionCanTakeStaysPendingUntilReset) {
    // Both runs are the same up to frame 10; only ResetTrigger then decides whether the waiting
    // Fire is still there.
    for (const bool reset : {false, true}) {
        Engine e;
        GameObject& o = e.CreateObject("o");
        auto controller = Controller();
        controller->AddState(0, {.name = "Ready", .clip = "Idle"});
        controller->AddState(0, {.name = "Shoot", .clip = "Once"});
        controller->AddTransition(0, {.from = "Ready", .to = "Shoot", .conditions = {{.parameter = "Fire"}}});
        Animator& a = o.AddComponent<Animator>(controller);
        a.SetTrigger("Fire");
        for (int i = 0; i < 10; ++i) e.Frame(0.1);
        EXPECT_EQ(a.CurrentStateName(), "Idle") << "no transition from Idle needs Fire";
        if (reset) a.ResetTrigger("Fire");
        a.Play("Ready");
        e.Frame(0.1);
        EXPECT_EQ(a.CurrentStateName(), reset ? "Ready" : "Shoot") << "reset " << reset;
        // Second visit to Ready: had Fire survived the first transition, this run would end in
        // Shoot again.
        a.Play("Ready");
        e.Frame(0.1);
        EXPECT_EQ(a.CurrentStateName(), "Ready") << "taking the transition used the trigger up";
    }
}

TEST_F(AnimatorTest, TransitionConditionsOnBoolsFloatsAndInts) {
    struct Case {
        const char* parameter;
        Mode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // Greater is strict: 0.5 against a threshold of 0.5 is not taken. IfNot with nothing set
    // passes because a bool parameter starts out false.
    const Case cases[] = {
        {"Armed", Mode::If, 0, [](Animator& a) { a.SetBool("Armed", true); }, true},
        {"Armed", Mode::If, 0, [](Animator&) {}, false},
        {"Armed", Mode::IfNot, 0, [](Animator&) {}, true},
        {"Armed", Mode::IfNot, 0, [](Animator& a) { a.SetBool("Armed", true); }, false},
        {"Power", Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("Power", 0.6f); }, true},
        {"Power", Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("Power", 0.5f); }, false},
        {"Power", Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("Power", 0.4f); }, true},
        {"Count", Mode::Equals, 3, [](Animator& a) { a.SetInteger("Count", 3); }, true},
        {"Count", Mode::Equals, 3, [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {"Count", Mode::NotEqual, 3, [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {"Count", Mode::Greater, 2, [](Animator& a) { a.SetInteger("Count", 3); }, true},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject& o = e.CreateObject("o");
        auto controller = Controller();
        controller->AddState(0, {.name = "Target", .clip = "Idle"});
        controller->AddTransition(
            0, {.from = "Idle",
                .to = "Target",
                .conditions = {{.parameter = c.parameter, .mode = c.mode, .threshold = c.threshold}}});
        Animator& a = o.AddComponent<Animator>(controller);
        c.set(a);
        e.Frame(0.1);
        EXPECT_EQ(a.CurrentStateName(), c.taken ? "Target" : "Idle")
            << c.parameter << " mode " << static_cast<int>(c.mode) << " threshold " << c.threshold;
    }
}

TEST_F(AnimatorTest, PlayJumpsIntoTheStateAtOnceAndSkipsEarlierEvents) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Throw", .clip = "Once"});
    Animator& animator = Make(controller);
    engine.Frame(0.1);
    // The arguments are the state, the layer and the entry time as a fraction of the clip. The
    // state and the sample change during the call, with no frame in between, which the next three
    // checks rely on.
    animator.Play("Throw", 0, 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Throw");
    EXPECT_FLOAT_EQ(animator.CurrentNormalisedTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator.Sample().clipTime, 0.5f);
    // Frame 1 has gone by, so these are frames 2 to 11. Half, at the entry time, fires in frame 2,
    // and the clip goes from 0.5 to 1.0 in five frames, which puts End in frame 6.
    Frames(10, 0.1);
    // The event at exactly the entry time counts as reached; the one before it never fires.
    EXPECT_EQ(journal->Functions(), (std::vector<std::string>{"Half", "End"}));
    EXPECT_EQ(journal->FramesOf("Half"), std::vector<int>{2});
    EXPECT_EQ(journal->FramesOf("End"), std::vector<int>{6});
}

TEST_F(AnimatorTest, ExitTimeReturnsToIdleWithTheFrameRemainder) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Throw", .clip = "Once"});
    controller->AddTransition(0, {.from = "Throw", .to = "Idle", .exitTime = 1.0f});
    Animator& animator = Make(controller);
    animator.Play("Throw");
    // Four frames bring the clip to 0.96, just short of the exit at 1.0; the fifth reaches 1.20
    // and crosses it.
    Frames(4, 0.24);
    EXPECT_EQ(animator.CurrentStateName(), "Throw");
    engine.Frame(0.24);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // 0.2 s of the last frame are left after the exit: a tenth of the 2 s idle clip.
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 0.1f, 1e-5f);
    EXPECT_EQ(journal->FramesOf("End"), std::vector<int>{5})
        << "the end event fires before the state is left";
}

TEST_F(AnimatorTest, LoopingExitTimeWithAConditionWaitsForTheNextCrossing) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Wait", .clip = "Loop"});
    controller->AddState(0, {.name = "Shoot", .clip = "Once"});
    // Both must hold in the same frame: the clip crosses 0.5 of a pass and Armed is true.
    controller->AddTransition(
        0, {.from = "Wait", .to = "Shoot", .conditions = {{.parameter = "Armed"}}, .exitTime = 0.5f});
    controller->SetDefaultState(0, "Wait");
    Animator& animator = Make(controller);
    Frames(7, 0.1);
    animator.SetBool("Armed", true);
    // The crossing at 0.5 came in frame 5, while Armed was still false, and these frames only get
    // to 1.4. A rule that merely asked for a time past 0.5 would have left Wait already.
    Frames(7, 0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Wait") << "0.5 has passed; the next chance is 1.5";
    // Frame 15 reaches 1.5 exactly, so nothing of it is left over for Shoot, and the loop's Tick
    // at the same point still fires.
    engine.Frame(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 0.0f, 1e-5f);
    EXPECT_EQ(journal->FramesOf("Tick"), (std::vector<int>{5, 15}));
}

TEST_F(AnimatorTest, BlendKeepsTheOldStateForThePoseButNotForEvents) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Wait", .clip = "Loop"});
    controller->AddState(0, {.name = "Shoot", .clip = "Once"});
    controller->AddTransition(0, {.to = "Shoot", .conditions = {{.parameter = "Go"}}, .duration = 0.2f});
    controller->SetDefaultState(0, "Wait");
    Animator& animator = Make(controller);
    Frames(4, 0.1);
    animator.SetTrigger("Go");
    // Loop was at 0.4 and moves on to 0.5; Shoot gets its first 0.1 s, half of the 0.2 s blend,
    // hence the weight of 0.5. The Tick that Loop reaches here must stay silent, because a state
    // stops firing events as soon as the transition out of it begins.
    engine.Frame(0.1);
    Animator::LayerSample s = animator.Sample();
    ASSERT_NE(s.fromClip, nullptr);
    EXPECT_EQ(s.fromClip->name(), "Loop");
    EXPECT_EQ(s.clip->name(), "Once");
    EXPECT_NEAR(s.weight, 0.5f, 1e-5f);
    EXPECT_NEAR(s.fromClipTime, 0.5f, 1e-5f) << "the state being left keeps moving";
    engine.Frame(0.1);
    s = animator.Sample();
    EXPECT_EQ(s.fromClip, nullptr);
    EXPECT_FLOAT_EQ(s.weight, 1.0f);
    EXPECT_TRUE(journal->FramesOf("Tick").empty()) << "Loop crossed its tick while blending out";
}

TEST_F(AnimatorTest, ClipLengthByName) {
    Animator& animator = Make(Controller());
    LogCapture log;
    EXPECT_FLOAT_EQ(animator.ClipLength("Idle"), 2.0f);
    EXPECT_FLOAT_EQ(animator.ClipLength("Short"), 0.1f);
    EXPECT_TRUE(log.Lines().empty());
    // A missing clip gives -1 and an error in the log, so a caller must test the result before
    // using it as a time.
    EXPECT_FLOAT_EQ(animator.ClipLength("Jump"), -1.0f);
    EXPECT_TRUE(log.Mentions(LogLevel::Error, "no animation clip named 'Jump'"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Shoot", .clip = "Once"});
    controller->AddTransition(0, {.to = "Shoot", .conditions = {{.parameter = "Go"}}});
    Animator& animator = Make(controller);
    // A known value to compare with afterwards: the mistyped SetBool on Power must not overwrite
    // it.
    animator.SetFloat("Power", 0.25f);
    struct Case {
        std::function<void(Animator&)> call;
        const char* warning;
    };
    const Case cases[] = {
        {[](Animator& a) { a.SetTrigger("Goo"); }, "parameter 'Goo' does not exist"},
        {[](Animator& a) { a.SetFloat("Go", 1.0f); }, "parameter 'Go' is a trigger, not a float"},
        {[](Animator& a) { a.SetBool("Power", true); }, "parameter 'Power' is a float, not a bool"},
        {[](Animator& a) { EXPECT_EQ(a.GetInteger("Power"), 0); },
         "parameter 'Power' is a float, not an int"},
        {[](Animator& a) { EXPECT_FALSE(a.GetBool("Nothing")); }, "parameter 'Nothing' does not exist"},
        {[](Animator& a) { a.SetTrigger(AnimatorController::StringToHash("Goo")); }, "does not exist"},
        {[](Animator& a) { a.Play("Nowhere"); }, "no state 'Nowhere' on layer 0"},
        {[](Animator& a) { a.Play("Idle", 3); }, "no state 'Idle' on layer 3"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps an earlier warning from satisfying a later check.
        LogCapture log;
        c.call(animator);
        EXPECT_TRUE(log.Mentions(LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_TRUE(log.Mentions(LogLevel::Warning, "Animator on 'hero'")) << c.warning;
    }
    // Had the mistyped SetFloat set Go, the any-state transition would lead to Shoot in this
    // frame.
    engine.Frame(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.GetFloat("Power"), 0.25f);
    animator.SetTrigger(AnimatorController::StringToHash("Go"));
    engine.Frame(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot") << "a parameter can be named by its hash";
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerWarnsAndStaysEmpty) {
    Animator& animator = hero.AddComponent<Animator>();
    // Opened after the component was added, so the warning has to come from the calls below.
    LogCapture log;
    animator.SetTrigger("Go");
    animator.Play("Idle");
    engine.Frame(0.1);
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "has no controller"));
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_EQ(animator.Sample().clip, nullptr);
}

TEST_F(AnimatorTest, EventsReachEnabledReceiversOnTheSameObjectOnly) {
    auto controller = Controller();
    controller->AddClip(AnimationClip(
        "Talk", 1.0f, false, {{0.1f, "Say", "ReleaseBall"}, {0.2f, "Unheard", ""}, {0.3f, "Say", ""}}));
    controller->AddState(0, {.name = "Talk", .clip = "Talk"});
    controller->SetDefaultState(0, "Talk");
    auto& second = hero.AddComponent<EventJournal>();
    auto& disabled = hero.AddComponent<EventJournal>();
    disabled.SetEnabled(false);
    auto& elsewhere = engine.CreateObject("elsewhere").AddComponent<EventJournal>();
    // Adds the third journal on hero, and this one is what journal points to.
    Make(controller);
    LogCapture log;
    Frames(5, 0.1);
    ASSERT_EQ(journal->entries.size(), 2u);
    EXPECT_EQ(journal->entries[0].argument, "ReleaseBall");
    EXPECT_EQ(journal->entries[1].argument, "");
    EXPECT_EQ(second.entries.size(), 2u) << "every receiver on the object hears the event";
    EXPECT_TRUE(disabled.entries.empty());
    EXPECT_TRUE(elsewhere.entries.empty());
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "animation event 'Unheard' of clip 'Talk' has no receiver"));
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateEndsTheFrameOfTheOldOne) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Throw", .clip = "Once", .speed = 2.0f});
    controller->SetDefaultState(0, "Throw");
    Animator& animator = Make(controller);
    // A registered handler runs in place of the journal's own record, which is why entries stays
    // empty although Quarter fires.
    journal->Register("Quarter", [&] { animator.Play("Idle", 0, 0.0f); });
    engine.Frame(0.25);  // reaches the quarter and the half in one frame
    EXPECT_TRUE(journal->entries.empty()) << "the half was never reached in the old state";
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Idle does not get the rest of the frame; it begins to move in the next one, where 0.2 s is a
    // tenth of its 2 s.
    EXPECT_FLOAT_EQ(animator.CurrentNormalisedTime(), 0.0f);
    engine.Frame(0.2);
    EXPECT_NEAR(animator.CurrentNormalisedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorStopsItsEvents) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Throw", .clip = "Once", .speed = 2.0f});
    controller->SetDefaultState(0, "Throw");
    Animator& animator = Make(controller);
    // Half is due in the same frame as Quarter, so the animator has to stop in the middle of its
    // due events and not at the next frame.
    journal->Register("Quarter", [&] { animator.SetEnabled(false); });
    Frames(10, 0.25);
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_EQ(engine.animation().animatorCount(), 0u);
}

TEST_F(AnimatorTest, EnablingStartsAfreshInTheDefaultState) {
    auto controller = Controller();
    controller->AddState(0, {.name = "Wait", .clip = "Loop"});
    controller->AddState(0, {.name = "Shoot", .clip = "Once"});
    controller->AddTransition(0, {.to = "Shoot", .conditions = {{.parameter = "Go"}}});
    controller->SetDefaultState(0, "Wait");
    Animator& animator = Make(controller);
    // Stops at 0.3, ahead of the tick at 0.5, so the journal is still empty when the object is
    // switched off.
    Frames(3, 0.1);
    animator.SetFloat("Power", 2.0f);
    animator.SetTrigger("Go");
    // No frame runs between SetTrigger and this call, so Go is still pending when the animator
    // goes inactive.
    hero.SetActive(false);
    Frames(20, 0.1);
    EXPECT_TRUE(journal->entries.empty()) << "an inactive animator does not play";
    hero.SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "Wait");
    EXPECT_FLOAT_EQ(animator.CurrentNormalisedTime(), 0.0f);
    // Parameters return to the controller's defaults, 0 for Power, so values needed after
    // switching back on must be set again.
    EXPECT_FLOAT_EQ(animator.GetFloat("Power"), 0.0f);
    engine.Frame(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "Wait") << "the trigger set before was dropped";
}

}  // namespace
}  // namespace platform
