/*
 * Builds animator controllers by hand and checks the builder calls: faulty ones must throw
 * std::invalid_argument with a message that names the culprit, and good ones must end up in the
 * right place. Base supplies a small valid controller, so that one more call decides the outcome
 * of an error case. Nothing is played here; the tests look at the thrown text and at the layers,
 * states and transitions the controller stores.
 */
#include "platform/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// A clip "Idle", a trigger "Go", a float "Power" and states Idle and Run.
AnimatorController Base() {
    AnimatorController c;
    // The order matters: a state is refused if its clip is not there yet, and a condition if its
    // parameter is not.
    c.AddClip(AnimationClip("Idle", 1.0f, true));
    c.AddParameter("Go", Type::Trigger);
    c.AddParameter("Power", Type::Float);
    c.AddState(0, {.name = "Idle", .clip = "Idle"});
    c.AddState(0, {.name = "Run", .clip = "Idle"});
    return c;
}

TEST(AnimatorControllerTest, BuildingErrorsNameWhatIsWrong) {
    struct Case {
        std::function<void(AnimatorController&)> build;
        const char* message;
    };
    const Case cases[] = {
        {[](auto& c) { c.AddClip(AnimationClip("Idle", 2.0f, false)); }, "clip 'Idle': added twice"},
        {[](auto& c) { c.AddParameter("Go", Type::Bool); }, "parameter 'Go': added twice"},
        {[](auto& c) { c.AddState(0, {.name = "Jump", .clip = "Jump"}); }, "state 'Jump': no clip 'Jump'"},
        {[](auto& c) { c.AddState(0, {.name = "Idle", .clip = "Idle"}); },
         "state 'Idle': added twice to layer 0"},
        {[](auto& c) { c.AddState(2, {.name = "Fly", .clip = "Idle"}); }, "state 'Fly': no layer 2"},
        {[](auto& c) { c.AddState(0, {.name = "Fly", .clip = "Idle", .speedParameter = "Go"}); },
         "speed parameter 'Go' is not a float parameter"},
        {[](auto& c) { c.AddTransition(0, {.to = "Swim", .conditions = {{.parameter = "Go"}}}); },
         "transition from 'any state' to 'Swim': no state 'Swim' on layer 0"},
        {[](auto& c) {
             c.AddTransition(0, {.from = "Idle", .to = "Run", .conditions = {{.parameter = "Stop"}}});
         },
         "transition from 'Idle' to 'Run': no parameter 'Stop'"},
        {[](auto& c) {
             // If cannot test the float Power, which needs a comparison such as Greater.
             c.AddTransition(
                 0, {.from = "Idle", .to = "Run", .conditions = {{.parameter = "Power", .mode = Mode::If}}});
         },
         "condition mode does not suit parameter 'Power'"},
        {[](auto& c) {
             // The reverse mismatch: a trigger has no value to compare with a threshold.
             c.AddTransition(
                 0,
                 {.from = "Idle", .to = "Run", .conditions = {{.parameter = "Go", .mode = Mode::Greater}}});
         },
         "condition mode does not suit parameter 'Go'"},
        {[](auto& c) { c.AddTransition(0, {.from = "Idle", .to = "Run"}); },
         "needs a condition or an exit time"},
        {[](auto& c) { c.AddTransition(0, {.to = "Run", .exitTime = 1.0f}); },
         "an exit time needs a source state"},
        {[](auto& c) { c.AddTransition(0, {.from = "Idle", .to = "Run", .exitTime = -1.0f}); },
         "exit time must be 0 or more"},
        {[](auto& c) { c.SetDefaultState(0, "Swim"); }, "no state 'Swim' on layer 0"},
    };
    for (const Case& c : cases) {
        // Each case gets a new controller, so what one call leaves behind cannot cause the next
        // one's error.
        AnimatorController controller = Base();
        try {
            c.build(controller);
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, BadClipsAreRefused) {
    EXPECT_THROW(AnimationClip("Zero", 0.0f, false), std::invalid_argument);
    // Event times are fractions of the clip, so 1.5 lies past the end at 1.
    EXPECT_THROW(AnimationClip("Late", 1.0f, false, {{1.5f, "AtThrow", ""}}), std::invalid_argument);
    // The events are handed over in the wrong order; the clip must sort them, which puts A at 0.25
    // before B at 0.75.
    const AnimationClip sorted("Sorted", 1.0f, false, {{0.75f, "B", ""}, {0.25f, "A", ""}});
    EXPECT_EQ(sorted.events().front().function, "A");
}

TEST(AnimatorControllerTest, TransitionsAreFiledWithTheirSourceAndDefaultsFollowTheFirstState) {
    AnimatorController c = Base();
    // Without a source state the transition goes to the layer's any-state list; the next one names
    // Run and is stored with that state.
    c.AddTransition(0, {.to = "Run", .conditions = {{.parameter = "Go"}}});
    c.AddTransition(0, {.from = "Run", .to = "Idle", .exitTime = 1.0f, .duration = 0.25f});
    const auto& layer = c.layers()[0];
    EXPECT_EQ(layer.defaultState, c.FindState(0, "Idle"));
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    // Destinations are stored as state indexes, the same ones FindState returns.
    EXPECT_EQ(layer.anyStateTransitions[0].destination, c.FindState(0, "Run"));
    const auto& fromRun = layer.states[c.FindState(0, "Run")].transitions;
    ASSERT_EQ(fromRun.size(), 1u);
    EXPECT_EQ(fromRun[0].exitTime, 1.0f);
    EXPECT_FLOAT_EQ(fromRun[0].duration, 0.25f);
    // Layer 0 exists from the start, so the first one added gets index 1.
    const int second = c.AddLayer("Face");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(c.layers()[1].defaultState, -1) << "a layer without states has no default";
}

}  // namespace
}  // namespace platform
