/*
 * Runs a real ball manager through respawn, throw, score and miss, and checks what it reports and
 * in which order. The fixture writes the manager's events into one journal, so comparing it covers
 * their order as well as their absence. A test respawns a ball, throws it, then lets physics fly
 * it or places it by hand before a step. Parameterised suites cover the time limit, the miss
 * height and the chain of fireballs. A throw has an effect only after a respawn.
 */
#include "game/BallSystems/BallManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "support/ExpectNear.h"

namespace VALMOR::BallSystems {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;
using PlayerSystems::testing::Journal;

// The character's hand 2.5 m up; the aim point at (0, 3, 8) unless a test moves it.
class BallManagerFixture : public PlayerSystems::testing::PlayerCharacterFixture {
protected:
    void SetUp() override {
        Build({.withCamera = false, .realBallManager = true});
        ballManager->OnBallRespawned.Subscribe([this](Ball&) { journal.push_back("respawned"); });
        ballManager->OnBallWasThrown.Subscribe([this](Ball&) {
            journal.push_back("thrown");
            // The tests throw between physics steps, so the throw is stamped with frame time; a
            // flight ends during a step and is stamped with fixed time. The difference is the
            // flight's length in game seconds.
            thrownAt = engine.time().time;
        });
        ballManager->OnBallEndedFlight.Subscribe([this] {
            journal.push_back("ended");
            endedAt = engine.time().fixedTime;
        });
        ballManager->OnBallMissed.Subscribe(
            [this](bool isFireball) { journal.push_back(fmt::format("missed, fireball {}", isFireball)); });
        breaker = &engine.CreateObject("Breaker");
        breaker->AddComponent<BallCollisionBehaviour>().IsClearShotBreaker = true;
        breakerCollider = &breaker->AddComponent<platform::BoxCollider>();
        // Far from the flight path, so the breaker counts only when Graze hands its collider to
        // the ball.
        breaker->transform().SetPosition({50, 0, 0});
    }

    Ball& Respawn() {
        ballManager->RespawnBall();
        return *ballManager->CurrentBall();
    }
    // Thrown, then held by the test: its height is what the test sets.
    Ball& ThrowDriven() {
        // A ball must have been respawned first, as the pointer is dereferenced unchecked.
        Ball& ball = *ballManager->CurrentBall();
        ballManager->Throw({0, 1, 1}, 5.0f);
        // Must follow the throw, which itself turns kinematic off. Gravity and launch speed then
        // no longer move the ball between DriveTo calls.
        ball.rb->SetKinematic(true);
        return ball;
    }
    void DriveTo(Ball& ball, float height) { ball.transform().SetPosition({0, height, 2}); }
    // Searches the whole journal, so it stays true once a flight has ended.
    bool Ended() const { return std::find(journal.begin(), journal.end(), "ended") != journal.end(); }
    // A contact with a clear-shot breaker.
    void Graze(Ball& ball) {
        platform::Collision contact;
        contact.collider = breakerCollider;
        ball.OnCollisionEnter(contact);
    }
    bool Shown(const platform::Ref<platform::ParticleSystem>& effect) const {
        return effect->gameObject().activeSelf();
    }

    double thrownAt = 0.0;
    double endedAt = 0.0;
    platform::GameObject* breaker = nullptr;
    platform::BoxCollider* breakerCollider = nullptr;
};

using BallManagerTest = BallManagerFixture;

TEST_F(BallManagerTest, ANewBallSitsInTheHandAndTheThrowHandsItToTheCharactersParent) {
    platform::GameObject& level = engine.CreateObject("LevelContainer");
    // The offset makes the level's local space differ from world space, so a throw that mixed up
    // the two would visibly move the ball.
    level.transform().SetPosition({0, 0, -1});
    root->transform().SetParent(&level.transform());
    Ball& ball = Respawn();
    platform::Transform& holder = visual->BallHolderT();
    EXPECT_EQ(ball.transform().parent(), &holder);
    ExpectNear(ball.transform().localPosition(), Vector3(0.0f));
    EXPECT_TRUE(ball.gameObject().CompareTag("Ball"));
    // The targeting system aims from the new ball.
    ExpectNear(targeting->BallPos(), holder.position());
    EXPECT_FALSE(ball.IsFireball());
    EXPECT_FALSE(Shown(ball.fireTrail));
    EXPECT_FALSE(Shown(ball.fireUpwards));

    // The direction is normalised: 5 m/s gives about (0, 3.54, 3.54), and half a 0.02 s step of
    // gravity adds 0.098 upwards, so the expected launch is near (0, 3.63, 3.54).
    ballManager->Throw({0, 1, 1}, 5.0f);
    EXPECT_EQ(ball.transform().parent(), &level.transform());
    // Its world pose kept.
    ExpectNear(ball.transform().position(), holder.position());
    EXPECT_FALSE(ball.rb->isKinematic());
    // The ball's throw launches half a physics step of gravity early (it then flies on the parabola).
    ExpectNear(ball.rb->velocity(),
               5.0f * glm::normalize(Vector3(0, 1, 1)) -
                   0.5f * engine.physics().gravity() * static_cast<float>(platform::Time::kFixedDeltaTime));
    EXPECT_EQ(journal, (Journal{"respawned", "thrown"}));
}

TEST_F(BallManagerTest, ThrowingWithoutABallDoesNothing) {
    ballManager->Throw({0, 1, 1}, 5.0f);
    Frames(10);
    EXPECT_TRUE(journal.empty());
}

// A ball that never rose above the aim point is judged by the clock alone, on game time.
class SevenSecondRule : public BallManagerFixture, public ::testing::WithParamInterface<float> {};

TEST_P(SevenSecondRule, AFlightThatNeverRoseEndsSevenGameSecondsAfterTheThrow) {
    engine.time().timeScale = GetParam();
    Respawn();
    Ball& ball = *ballManager->CurrentBall();
    // Starts at 2.5 m and heads down, so it stays under the aim point at 3 m and the height rule
    // cannot end the flight.
    ballManager->Throw({0, -1, 1}, 1.0f);
    int steps = 0;
    // The cap keeps a flight that fails to end from hanging the test. At half speed, 7 game
    // seconds take 14 real seconds, or 700 steps of 0.02 s.
    while (!Ended() && steps < 1000) {
        Step();
        ++steps;
    }
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(ball.BallBelowInteractionHeight()) << "long fallen out of the world";
    // The flight ends on the first step past seven seconds: strictly more than 7, and at most one
    // step over, with 1e-6 for rounding.
    EXPECT_GT(endedAt - thrownAt, 7.0);
    EXPECT_LE(endedAt - thrownAt, 7.0 + platform::Time::kFixedDeltaTime + 1e-6);
    EXPECT_NEAR(steps * platform::Time::kFixedDeltaTime, 7.0 / GetParam(), 0.05) << "real seconds";
    EXPECT_EQ(journal, (Journal{"respawned", "thrown", "ended", "missed, fireball false"}));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SevenSecondRule, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "NormalTime" : "SlowMotion"; });

// One scripted path of a driven ball. The flight ends once the ball has been above the aim point's
// current height and then sinks to the miss height, which is the aim height at the throw less 2 m.
struct HeightCase {
    const char* name;
    float aimHeight;
    // Where the aim point goes right after the throw, if it moves.
    std::optional<float> aimHeightAfterThrow;
    // The ball's height before each physics step.
    std::vector<float> heights;
    // The step (1-based) whose pass ends the flight; 0: none of them.
    int endingStep;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's bytes.
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

class MissHeightRule : public BallManagerFixture, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(MissHeightRule, ARisenBallEndsItsFlightTwoMetresBelowTheAimPointAtTheThrow) {
    const HeightCase& c = GetParam();
    aim->transform().SetPosition({0, c.aimHeight, 8});
    Respawn();
    Ball& ball = ThrowDriven();
    if (c.aimHeightAfterThrow) aim->transform().SetPosition({0, *c.aimHeightAfterThrow, 8});
    int endedOn = 0;
    // The longest path is five steps, about 0.1 s, so the seven-second limit plays no part.
    for (std::size_t i = 0; i < c.heights.size() && endedOn == 0; ++i) {
        DriveTo(ball, c.heights[i]);
        Step();
        if (Ended()) endedOn = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(endedOn, c.endingStep);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, MissHeightRule,
    ::testing::Values(
        HeightCase{"RoseThenFellToExactlyTwoMetresBelow", 3.0f, {}, {3.5f, 2.0f, 1.01f, 1.0f, 0.5f}, 4},
        HeightCase{"RoseThenStoppedJustShortOfTwoMetresBelow", 3.0f, {}, {3.5f, 1.001f, 1.001f}, 0},
        HeightCase{"LevelWithTheAimPointIsNotAbove", 3.0f, {}, {3.0f, 1.0f, -5.0f}, 0},
        HeightCase{"AimPointBelowTheHandCountsAsRisenFromTheThrow", 1.0f, {}, {0.5f, -1.0f}, 2},
        HeightCase{
            "AnAimPointMovedUpLaterKeepsTheMissHeightOfTheThrow", 3.0f, 6.0f, {5.0f, 6.5f, 3.5f, 1.0f}, 4},
        HeightCase{"AnAimPointMovedUpLaterMustBeRisenAboveAgain", 3.0f, 6.0f, {5.0f, 1.0f, 0.0f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallManagerTest, AMissReportsTheEndThenTheMissThenPreparesTheNextThrow) {
    // The hand is already above this aim point, so a single step at 1 - 2 = -1 m makes a miss.
    aim->transform().SetPosition({0, 1, 8});
    Ball& first = Respawn();
    ThrowDriven();
    DriveTo(first, -1.0f);
    Step();
    EXPECT_EQ(journal, (Journal{"respawned", "thrown", "ended", "missed, fireball false"}));
    EXPECT_EQ(ballManager->CurrentBall(), &first) << "the missed ball stays until the next respawn";
    EXPECT_TRUE(first.ValidBall());

    // The fifth entry is the new respawn; 0.2 s is 12 frames at 60 a second, with two frames of
    // slack.
    const int frames = FramesUntil([this] { return journal.size() == 5; });
    EXPECT_NEAR(frames * kFrame, 0.2, 2 * kFrame) << "the character's normal delay";
    EXPECT_EQ(journal.back(), "respawned");
    EXPECT_FALSE(first.ValidBall()) << "discarded by the respawn";
    EXPECT_TRUE(input->InputAllowed());
}

TEST_F(BallManagerTest, TheBudgetHearsOfTheMissBeforeTheNextThrowIsAskedFor) {
    // Raised from inside the miss event, so the loss is known before the character would prepare
    // another throw.
    ballManager->OnBallMissed.Subscribe([this](bool) { budget->OnAllBallsLost.Raise(); });
    aim->transform().SetPosition({0, 1, 8});
    Ball& last = Respawn();
    ThrowDriven();
    DriveTo(last, -1.0f);
    Step();
    // Half a second, well past the 0.2 s after which a new ball would otherwise arrive.
    Frames(30);
    EXPECT_EQ(journal, (Journal{"respawned", "thrown", "ended", "missed, fireball false"}))
        << "the lost character prepares no throw";
    EXPECT_FALSE(input->InputAllowed());
}

TEST_F(BallManagerTest, AScoredFlightDiscardsTheBallAndLeavesTheNextThrowToTheStepController) {
    aim->transform().SetPosition({0, 1, 8});
    Ball& scored = Respawn();
    ThrowDriven();
    // Scored before the drop, so the same height ends the flight without reporting a miss.
    scored.AtGotInRing();
    DriveTo(scored, -1.0f);
    Step();
    EXPECT_EQ(journal, (Journal{"respawned", "thrown", "ended"}));
    EXPECT_EQ(ballManager->CurrentBall(), nullptr);
    EXPECT_FALSE(scored.ValidBall());
    EXPECT_TRUE(scored.gameObject().CompareTag("Untagged"));
    Frames(60);
    EXPECT_EQ(journal.size(), 3u) << "no new ball";
}

TEST_F(BallManagerTest, ARespawnForgetsTheFlightInProgressAndTheOldBallVanishesAfterTheDelay) {
    Ball& first = Respawn();
    ballManager->Throw({0, 1, 1}, 5.0f);
    Frames(6);
    // The Ref turns false when the ball is destroyed; the plain reference must not be used from
    // then on.
    const platform::Ref<Ball> old = first;
    Ball& second = Respawn();
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(first.ValidBall());
    EXPECT_TRUE(first.gameObject().CompareTag("Untagged"));

    // Game seconds since the respawn, at 60 frames a second.
    auto at = [this, frame = 0](double seconds) mutable {
        // The counter lives in the closure and carries over between calls, so times count from the
        // respawn and must be given in rising order.
        for (; frame * kFrame < seconds; ++frame) Frame();
    };
    at(1.9);
    EXPECT_FALSE(first.rb->isKinematic()) << "still falling";
    EXPECT_EQ(first.transform().localScale(), Vector3(1.0f));
    at(2.25);
    EXPECT_TRUE(first.rb->isKinematic()) << "stopped where it was";
    EXPECT_GT(first.transform().localScale().x, 0.0f);
    EXPECT_LT(first.transform().localScale().x, 1.0f);
    at(2.6);
    EXPECT_FALSE(old) << "destroyed";
    // Past the seven-second limit of the first throw, so a flight still being tracked would have
    // added its end to the journal.
    at(8.0);
    EXPECT_EQ(journal, (Journal{"respawned", "thrown", "respawned"})) << "no end of flight for the old ball";
}

TEST_F(BallManagerTest, AFireballGlowsInTheHandKeepsItsTrailInFlightAndItsMissIsMarked) {
    aim->transform().SetPosition({0, 1, 8});
    Ball& first = Respawn();
    ThrowDriven();
    // A clear score makes the next ball a fireball. No step runs before the respawn, so this
    // flight is cut off without an end.
    first.AtGotInRing();
    Ball& fireball = Respawn();
    EXPECT_TRUE(fireball.IsFireball());
    EXPECT_TRUE(Shown(fireball.fireTrail));
    EXPECT_TRUE(Shown(fireball.fireUpwards));
    ThrowDriven();
    EXPECT_TRUE(Shown(fireball.fireTrail));
    EXPECT_FALSE(Shown(fireball.fireUpwards));
    DriveTo(fireball, -1.0f);
    Step();
    EXPECT_EQ(journal.back(), "missed, fireball true");
}

enum class Shot { Clear, Dirty, Miss };

struct ChainCase {
    const char* name;
    std::vector<Shot> shots;
    // Of each ball in turn, one more than there are shots.
    std::vector<bool> fireballs;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class FireballChain : public BallManagerFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FireballChain, OnlyAClearShotMakesTheNextBallAFireball) {
    const ChainCase& c = GetParam();
    std::vector<bool> fireballs;
    for (Shot shot : c.shots) {
        Ball& ball = Respawn();
        fireballs.push_back(ball.IsFireball());
        ballManager->Throw({0, 1, 1}, 5.0f);
        // The contact has to come before the ring, because AtGotInRing settles whether the shot
        // was clear.
        if (shot == Shot::Dirty) Graze(ball);
        // A miss here just means no score: the next respawn drops the flight after a single frame.
        if (shot != Shot::Miss) ball.AtGotInRing();
        Frame();
    }
    fireballs.push_back(Respawn().IsFireball());
    EXPECT_EQ(fireballs, c.fireballs);
}

// The first ball is plain and each later one reflects the shot before it. Clear, clear, dirty
// therefore gives plain, fire, fire, plain: being a fireball does not carry over by itself.
INSTANTIATE_TEST_SUITE_P(
    Shots, FireballChain,
    ::testing::Values(
        ChainCase{"TwoClearThenDirty", {Shot::Clear, Shot::Clear, Shot::Dirty}, {false, true, true, false}},
        ChainCase{"ClearThenMiss", {Shot::Clear, Shot::Miss}, {false, true, false}},
        ChainCase{"DirtyThenClear", {Shot::Dirty, Shot::Clear}, {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::BallSystems
