/*
 * Drives a whole player character through the shared fixture: readying a throw, cutting input when
 * the balls run out, handing launches to the ball manager, jumping, and running animation
 * callbacks. Each test builds the character, raises events or moves a simulated finger, steps
 * frames, and looks at the state that results. Much of the checking goes through the journal, an
 * ordered list of strings that grows as things happen, so tests clear it just before the step they
 * want to isolate.
 */
#include "game/PlayerSystems/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "platform/input/TouchInput.h"
#include "support/ExpectNear.h"

namespace VALMOR::PlayerSystems {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;
using testing::Journal;

// Adds one simulated finger to the fixture. PressAndHold has to come before DragBy, which moves a
// finger that is already down.
class PlayerTest : public testing::PlayerCharacterFixture {
protected:
    bool Aiming() const { return line->enabled(); }
    void PressAndHold() {
        engine.touch().Press(0, {300, dragY});
        fingerDown = true;
        Frame();
    }
    // Drags the held finger `pixels` up; how far that moved the input's value.
    float DragBy(float pixels) {
        // Returning the change rather than the value lets a test tell an ignored drag (exactly 0)
        // from a drag at any starting power.
        const float before = input->MasterValue();
        dragY += pixels;
        engine.touch().MoveTo(0, {300, dragY});
        Frame();
        return input->MasterValue() - before;
    }

    // Not reset by a press, so a second press would begin where the last drag ended.
    float dragY = 300.0f;
};

TEST_F(PlayerTest, ANewThrowIsReadyAtTheNextTweenUpdateOrAfterAFifthOfARealSecond) {
    struct Case {
        bool zeroDelay;
        float timeScale;
        int frames;  // until the ball is in the hand
    };
    Build();
    // Twelve frames of 1/60 s make 0.2 s. A delay on scaled time would need about 120 frames at
    // time scale 0.1, so expecting 12 again pins it to real time.
    for (const Case& c : {Case{true, 1.0f, 1}, Case{false, 1.0f, 12}, Case{false, 0.1f, 12}}) {
        SCOPED_TRACE(::testing::Message() << "zero delay " << c.zeroDelay << ", time scale " << c.timeScale);
        engine.time().timeScale = c.timeScale;
        // Input goes off first, so finding it allowed later can only come from the new throw.
        player->EnableControls(false);
        journal.clear();
        player->StartNewThrow(c.zeroDelay);
        EXPECT_TRUE(journal.empty()) << "never inside the call";
        EXPECT_FALSE(input->InputAllowed());
        const int frames = FramesUntil([this] { return !journal.empty(); });
        EXPECT_NEAR(frames, c.frames, 1) << "slow motion does not stretch the delay";
        EXPECT_EQ(journal, (Journal{"respawn"}));
        EXPECT_TRUE(input->InputAllowed()) << "input allowed right after the ball";
        EXPECT_EQ(animator->CurrentStateName(), "ThrowIdle");
        Frame();
        EXPECT_TRUE(Aiming());
    }
}

TEST_F(PlayerTest, WithoutAStepControllerTheFirstThrowIsPreparedAtStart) {
    Build({.startNextThrowFromStart = true});
    // Nothing happens inside Build itself: the first ball arrives with the first frame.
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (Journal{"respawn"}));
    EXPECT_TRUE(input->InputAllowed());
}

TEST_F(PlayerTest, OnceAllBallsAreLostInputStopsAndNoThrowIsPrepared) {
    Build();
    Ready();
    PressAndHold();
    // Shows that the drag works beforehand, otherwise the zero after the loss would prove nothing.
    EXPECT_GT(DragBy(100), 0.1f) << "aiming";

    budget->OnAllBallsLost.Raise();
    EXPECT_FALSE(input->InputAllowed());
    EXPECT_EQ(DragBy(100), 0.0f) << "the held finger no longer moves the power";

    journal.clear();
    player->EnableControls(true);
    EXPECT_FALSE(input->InputAllowed()) << "losing is final";
    player->StartNewThrow(false);
    // 30 frames is well past the 12 of the normal delay, so an empty journal means the throw was
    // dropped, not late.
    Frames(30);
    EXPECT_TRUE(journal.empty()) << "no new ball";
    EXPECT_EQ(animator->CurrentStateName(), "Swing") << "no ready idle either";
}

TEST_F(PlayerTest, ALaunchGoesToTheBallManagerAndTheEndOfAFlightStopsTheCamera) {
    Build();
    // The direction has length 5 (3-4-5 triangle), matching the speed passed beside it.
    thrower->OnDoThrow.Raise({0, 3, 4}, 5.0f);
    EXPECT_EQ(journal, (Journal{"ball thrown at 5.00 m/s"}));
    EXPECT_EQ(balls->lastDir, Vector3(0, 3, 4));
    journal.clear();
    balls->OnBallEndedFlight.Raise();
    EXPECT_EQ(journal, (Journal{"camera stops, no delay true"}));
}

TEST_F(PlayerTest, WithoutACameraOrBudgetTheirPartsAreSkipped) {
    Build({.withCamera = false, .withBudget = false});
    balls->OnBallEndedFlight.Raise();
    // The budget object still exists outside the scope, so raising its event shows that the player
    // is not listening.
    budget->OnAllBallsLost.Raise();
    EXPECT_TRUE(journal.empty());
    Ready();
    EXPECT_TRUE(input->InputAllowed()) << "a budget outside the scope does not end the game";
}

TEST_F(PlayerTest, AJumpPlaysTheClipOverItsDurationAndFliesFromTheTakeOffForTheInAirPart) {
    Build();
    movement->OnStartingJump.Subscribe([this] { journal.push_back("jump starts"); });
    movement->OnEndingJump.Subscribe([this] { journal.push_back("jump ends"); });
    platform::GameObject& column = engine.CreateObject("Column");
    column.transform().SetPosition({0, 1, 6});

    movement->JumpToColumn(column, 2.0f);
    EXPECT_EQ(journal, (Journal{"jump starts"}));
    EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeedK"), 0.5f) << "the 1 s clip stretched over 2 s";

    // Take-off at a quarter of the clip: 0.5 s; then a second in the air.
    const int takeOff = FramesUntil([this] { return root->transform().position() != Vector3(0.0f); });
    EXPECT_NEAR(takeOff * kFrame, 0.5, 2 * kFrame);
    // Counts on from the take-off, hence the sum below. The journal already holds "jump starts",
    // so a second entry marks the landing.
    const int landing = FramesUntil([this] { return journal.size() > 1; });
    EXPECT_NEAR((takeOff + landing) * kFrame, 1.5, 2 * kFrame);
    EXPECT_EQ(journal, (Journal{"jump starts", "jump ends"}));
    ExpectNear(root->transform().position(), {0, 1, 6});
}

TEST_F(PlayerTest, AnimationCallbacksRunOnceAtTheNextMatchingEvent) {
    Build();
    animations->PlayThrow([this] { journal.push_back("first"); });
    animations->PlayThrow([this] { journal.push_back("second"); });
    events->OnCreativeEvent.Subscribe([this](const std::string& id) { journal.push_back("creative " + id); });
    events->AtJumpStar();
    EXPECT_TRUE(journal.empty()) << "a jump start runs no throw callback";
    // The second AtThrow must add nothing, whereas the creative event is a lasting subscription
    // and reports both times.
    events->AtThrow();
    events->AtThrow();
    events->AtCreativeEvent("wave");
    events->AtCreativeEvent("wave");
    EXPECT_EQ(journal, (Journal{"first", "second", "creative wave", "creative wave"}));
}

}  // namespace
}  // namespace VALMOR::PlayerSystems
