/*
 * Checks that the starter component sets its named trigger on the animator assigned to it, and
 * only when StartAnimation is called. A small controller with one state per trigger makes the
 * chosen trigger visible as the animator's current state after the next frame.
 */
#include "game/AnimationStarter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"

namespace VALMOR {
namespace {

using Type = platform::AnimatorController::ParameterType;

// Two triggers, each leading from any state to a state of its own.
std::shared_ptr<const platform::AnimatorController> TwoTriggers() {
    // Idle has no transition leading to it, so an animator found there has not yet taken either
    // trigger.
    auto controller = std::make_shared<platform::AnimatorController>();
    for (const char* clip : {"Idle", "Started", "Waving"})
        controller->AddClip(platform::AnimationClip(clip, 1.0f, true));
    controller->AddParameter("Start", Type::Trigger);
    controller->AddParameter("Wave", Type::Trigger);
    for (const char* state : {"Idle", "Started", "Waving"})
        controller->AddState(0, {.name = state, .clip = state});
    controller->AddTransition(0, {.to = "Started", .conditions = {{.parameter = "Start"}}});
    controller->AddTransition(0, {.to = "Waving", .conditions = {{.parameter = "Wave"}}});
    return controller;
}

TEST(AnimationStarterTest, SetsItsTriggerOnTheAnimator) {
    struct Case {
        const char* triggerName;  // null: as authored by default
        const char* state;
    };
    for (const Case& c : {Case{nullptr, "Started"}, Case{"Wave", "Waving"}}) {
        SCOPED_TRACE(c.state);
        platform::Engine engine;
        platform::GameObject& object = engine.CreateObject("Character");
        auto& animator = object.AddComponent<platform::Animator>(TwoTriggers());
        auto& starter = object.AddComponent<AnimationStarter>();
        starter.animator = animator;
        // A null name leaves the component's own default in place, and reaching Started shows that
        // this default is "Start".
        if (c.triggerName) starter.TriggerName = c.triggerName;
        // A frame before the call shows that the component does not start the animation by itself.
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(animator.CurrentStateName(), "Idle");
        starter.StartAnimation();
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(animator.CurrentStateName(), c.state);
    }
}

// The animator is left unassigned. The call must still return, and the error must quote the
// trigger's name so that the log tells which animation failed to start.
TEST(AnimationStarterTest, WithoutAnAnimatorItSaysSo) {
    platform::LogCapture log;
    platform::Engine engine;
    auto& starter = engine.CreateObject("Character").AddComponent<AnimationStarter>();
    starter.StartAnimation();
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "\"Start\""));
}

}  // namespace
}  // namespace VALMOR
