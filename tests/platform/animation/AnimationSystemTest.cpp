/*
 * Drives whole engine frames of 0.1 s and checks which animators the engine's animation system
 * moves, and when a change to that set takes effect. The fixture gives each test its own engine.
 * Make builds an object whose journal records the events its animator fires, so a test acts on the
 * actors, runs Frames and then reads the journals and the animator count.
 */
#include "platform/animation/AnimationSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/EventJournal.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

// One looping 1 s state that ticks half-way through each pass.
std::shared_ptr<const AnimatorController> Ticker() {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(AnimationClip("Loop", 1.0f, true, {{0.5f, "Tick", ""}}));
    c->AddState(0, {.name = "Loop", .clip = "Loop"});
    return c;
}

class AnimationSystemTest : public ::testing::Test {
protected:
    // The pointers lead into an object that the engine holds, so an actor must not be read once
    // its object has been destroyed and the frame has ended.
    struct Actor {
        GameObject* object;
        EventJournal* journal;
        Animator* animator;
    };
    Actor Make(const char* name) {
        GameObject& o = engine.CreateObject(name);
        auto& journal = o.AddComponent<EventJournal>();
        auto& animator = o.AddComponent<Animator>(Ticker());
        return {&o, &journal, &animator};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(0.1);
    }

    Engine engine;
};

TEST_F(AnimationSystemTest, AdvancesActiveEnabledAnimatorsOnly) {
    const Actor playing = Make("playing");
    const Actor inactive = Make("inactive");
    const Actor disabled = Make("disabled");
    const Actor destroyed = Make("destroyed");
    inactive.object->SetActive(false);
    disabled.animator->SetEnabled(false);
    engine.Destroy(*destroyed.object);
    // Switching off takes the inactive and the disabled animator out of the count at once, which
    // leaves playing and destroyed.
    EXPECT_EQ(engine.animation().animatorCount(), 2u) << "the destroyed one goes at the end of the frame";
    Frames(5);
    EXPECT_EQ(engine.animation().animatorCount(), 1u);
    EXPECT_EQ(playing.journal->FramesOf("Tick"), std::vector<int>{5});
    EXPECT_TRUE(inactive.journal->entries.empty());
    EXPECT_TRUE(disabled.journal->entries.empty());
}

TEST_F(AnimationSystemTest, AnimatorsSwitchedDuringTheUpdateChangeFromThere) {
    const Actor first = Make("first");
    const Actor second = Make("second");
    Animator* late = nullptr;
    // At its tick the first switches the second off and starts a third animator.
    first.journal->Register("Tick", [&] {
        // This works within the frame because first was made earlier and is updated before second.
        second.object->SetActive(false);
        GameObject& o = engine.CreateObject("late");
        o.AddComponent<EventJournal>();
        late = &o.AddComponent<Animator>(Ticker());
    });
    Frames(5);
    EXPECT_TRUE(second.journal->entries.empty()) << "switched off before its turn in the same frame";
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(late->CurrentNormalisedTime(), 0.0f) << "a new animator starts moving next frame";
    // These are first and late: second left the count when its object was switched off.
    EXPECT_EQ(engine.animation().animatorCount(), 2u);
    engine.Frame(0.1);
    EXPECT_NEAR(late->CurrentNormalisedTime(), 0.1f, 1e-5f);
}

}  // namespace
}  // namespace platform
