/*
 * Checks that the targeting system reports the ball and the target in world space as they are at
 * the moment of asking. It is given transforms, not positions, so moving a parent later changes
 * the answer without another Set call.
 */
#include "game/LevelServices/TargetingSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::testing::ExpectNear;

class TargetingSystemTest : public ::testing::Test {
protected:
    // Declared first because the references below are to objects it creates. Ball and aim are
    // children, so their world positions depend on hand and stand.
    platform::Engine engine;
    TargetingSystem& targeting = engine.CreateObject("Level").AddComponent<TargetingSystem>();
    platform::GameObject& hand = engine.CreateObject("Hand");
    platform::GameObject& ball = engine.CreateObject("Ball", &hand.transform());
    platform::GameObject& stand = engine.CreateObject("Stand");
    platform::GameObject& aim = engine.CreateObject("Target", &stand.transform());
};

TEST_F(TargetingSystemTest, GivesTheWorldPositionsOfBothEndsAsTheyAreNow) {
    hand.transform().SetPosition({0, 2, 1});
    ball.transform().SetLocalPosition({0, 0.5f, 0.25f});
    stand.transform().SetPosition({0, 1, 8});
    aim.transform().SetLocalPosition({0, 2, -0.5f});
    targeting.SetBall(ball.transform());
    targeting.SetTarget(aim.transform());
    ExpectNear(targeting.BallPos(), {0, 2.5f, 1.25f});
    ExpectNear(targeting.TargetPos(), {0, 3, 7.5f});

    // The hand swings and the stand rises: the ends follow without being set again.
    hand.transform().SetPosition({0, 3, 0});
    stand.transform().SetPosition({0, -19, 12});
    engine.Frame(1.0 / 60.0);
    // Parent position plus local offset: 3 + 0.5 = 3.5 and 0 + 0.25 = 0.25 for the ball.
    ExpectNear(targeting.BallPos(), {0, 3.5f, 0.25f});
    ExpectNear(targeting.TargetPos(), {0, -17, 11.5f});
}

TEST_F(TargetingSystemTest, ANewBallOrStandReplacesTheOldOne) {
    targeting.SetBall(ball.transform());
    targeting.SetTarget(aim.transform());
    platform::GameObject& next = engine.CreateObject("Next ball");
    next.transform().SetPosition({0, 1, -1});
    platform::GameObject& nextAim = engine.CreateObject("Next target");
    nextAim.transform().SetPosition({0, 4, 15});
    // The old ball is destroyed while still set, and neither position is read until the
    // replacements are in.
    engine.Destroy(ball);
    engine.Frame(1.0 / 60.0);

    targeting.SetBall(next.transform());
    targeting.SetTarget(nextAim.transform());
    ExpectNear(targeting.BallPos(), {0, 1, -1});
    ExpectNear(targeting.TargetPos(), {0, 4, 15});
}

}  // namespace
}  // namespace VALMOR::LevelServices
