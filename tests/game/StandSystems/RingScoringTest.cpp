// Balls flown through a stand's ring on the real engine: the core trigger, the ball's shot state and
// the ring's event together.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/BallSystems/BallRig.h"
#include "game/StandSystems/StandRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace VALMOR::StandSystems {
namespace {

using platform::HapticKind;
using platform::Vector3;

const Vector3 kRingPos{0.0f, 2.0f, 4.0f};

class RingScoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stand is made before the test subscribes, so its own reaction to the ring is already
        // in place.
        stand = test::MakeStand(rig.engine, kRingPos);
        stand.ring->OnBallGotInRing.Subscribe(
            [this](bool clearShot) { log.push_back(clearShot ? "ring clear" : "ring dirty"); });
    }

    BallSystems::test::BallParts Ball(const Vector3& at) {
        BallSystems::test::BallParts parts = rig.MakeBall(at);
        // Balls and ring write to one log, so a single comparison checks both what happened and in
        // which order.
        parts.ball->OnClearShotHappened.Subscribe([this] { log.push_back("ball clear"); });
        parts.ball->OnDirtyShotHappened.Subscribe([this] { log.push_back("ball dirty"); });
        return parts;
    }

    // Launched on the parabola that passes `through` after `seconds`; the ball's throw keeps the
    // stepped flight on it.
    void Launch(BallSystems::test::BallParts& parts, const Vector3& through, float seconds) {
        const Vector3 g = rig.engine.physics().gravity();
        // Solves through = start + v * t + g * t * t / 2 for v. From (0, 1, 2) to the ring in 1.2
        // s under a gravity of 9.81 that gives about (0, 6.7, 1.7), so the ball rises first and is
        // falling when it reaches the ring.
        const Vector3 v = (through - parts.root->transform().position()) / seconds - 0.5f * g * seconds;
        parts.ball->Throw(v, glm::length(v), Vector3(0.0f));
    }

    int Count(HapticKind kind) {
        int n = 0;
        for (HapticKind k : rig.Pulses()) n += k == kind ? 1 : 0;
        return n;
    }

    BallSystems::test::BallRig rig;
    test::StandParts stand;
    std::vector<std::string> log;
};

TEST_F(RingScoringTest, AnArcThroughTheCoreScoresOnceAsAClearShot) {
    auto parts = Ball({0.0f, 1.0f, 2.0f});
    Launch(parts, kRingPos, 1.2f);
    rig.Frames(150);
    EXPECT_EQ(log, (std::vector<std::string>{"ball clear", "ring clear"})) << "the ball is told first";
    EXPECT_TRUE(parts.ball->GotInRing());
    EXPECT_TRUE(parts.ball->ClearShot()) << "a swish touches nothing";
    // Comparing the whole list also rules out Light and Medium pulses, which a touch or a dirty
    // shot would add.
    EXPECT_EQ(rig.Pulses(), std::vector<HapticKind>{HapticKind::Success});
    EXPECT_EQ(stand.shotParticles->playCount(), 1);
    EXPECT_EQ(stand.ringClearShotParticles->playCount(), 1);
    EXPECT_EQ(stand.standClearShotParticles->playCount(), 1) << "the stand's reaction";
    EXPECT_TRUE(parts.ball->BallBelowInteractionHeight()) << "it fell on through";
}

TEST_F(RingScoringTest, ABallThatGrazedABreakerScoresADirtyShot) {
    platform::GameObject& pole = rig.engine.CreateObject("Pole");
    // Overlaps the falling ball's side by a centimetre: a touch that barely moves it.
    pole.transform().SetPosition(kRingPos + Vector3(BallSystems::test::kBallRadius + 0.04f, 1.3f, 0.0f));
    // The box is 0.1 wide, so its near face lies 0.05 - 0.04 = 0.01 inside the ball's path. It
    // spans 1.15 to 1.45 above the ring and the ball starts at 2, so the touch comes before the
    // pass through the core.
    pole.AddComponent<platform::BoxCollider>().SetSize({0.1f, 0.3f, 0.1f});
    pole.AddComponent<BallSystems::BallCollisionBehaviour>().IsClearShotBreaker = true;

    auto parts = Ball(kRingPos + Vector3(0.0f, 2.0f, 0.0f));
    // Dropped at 2 m/s as the steps integrate it (the throw adds half a step of gravity's speed).
    parts.ball->Throw(Vector3(0.0f, -1.0f, 0.0f), 2.0f + 0.5f * 9.81f * platform::Time::kFixedDeltaTime,
                      Vector3(0.0f));
    rig.Frames(100);
    EXPECT_FALSE(parts.ball->ClearShot());
    EXPECT_EQ(log, (std::vector<std::string>{"ball dirty", "ring dirty"}));
    EXPECT_EQ(Count(HapticKind::Medium), 1);
    EXPECT_EQ(Count(HapticKind::Success), 0);
    // A lower bound, because the number of touch pulses depends on how the contact plays out in
    // the simulation.
    EXPECT_GE(Count(HapticKind::Light), 1);
    EXPECT_EQ(stand.ringClearShotParticles->playCount(), 0);
    EXPECT_EQ(stand.standClearShotParticles->playCount(), 0);
}

TEST_F(RingScoringTest, ASecondBallScoresForItselfButTheRingCountsOnce) {
    auto first = Ball({0.0f, 1.0f, 2.0f});
    Launch(first, kRingPos, 1.2f);
    rig.Frames(100);
    auto second = Ball({0.0f, 1.0f, 2.0f});
    Launch(second, kRingPos, 1.2f);
    rig.Frames(100);
    EXPECT_TRUE(second.ball->GotInRing());
    // The third entry has no ring event after it: the second ball is told of its shot, but the
    // ring has already used up its one pass.
    EXPECT_EQ(log, (std::vector<std::string>{"ball clear", "ring clear", "ball clear"}));
    EXPECT_EQ(stand.shotParticles->playCount(), 1);
}

TEST_F(RingScoringTest, AnInvalidatedBallFallsThroughWithoutEffect) {
    auto parts = Ball({0.0f, 1.0f, 2.0f});
    // The flag and the tag are both changed, so this test does not tell which of them keeps the
    // pass from counting.
    parts.ball->SetValidBall(false);
    parts.root->SetTag("Untagged");
    Launch(parts, kRingPos, 1.2f);
    rig.Frames(150);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(parts.ball->GotInRing());
    EXPECT_EQ(stand.shotParticles->playCount(), 0);
}

// A ball striking the rim hard enough wiggles it, through the contact's own impulse.
TEST_F(RingScoringTest, AStrikeOnTheRimWigglesIt) {
    // Starts straight above the rim's tube at its +z point, the middle of capsule 4 of 16, so the
    // ball meets the rim and not the opening.
    auto parts = Ball(kRingPos + Vector3(0.0f, 1.5f, test::kRimRadius));
    parts.ball->Throw(Vector3(0.0f, -1.0f, 0.0f), 5.0f, Vector3(0.0f));
    float largestTilt = 0.0f;
    // The wiggle returns to upright, so the tilt is read after each frame and the largest kept;
    // one reading at the end could miss it.
    for (int i = 0; i < 30; ++i) {
        rig.Frames(1);
        const platform::Quaternion q = stand.rim->transform().localRotation();
        // Half the rotation angle about x is atan2(x, w); the absolute value lets a swing to
        // either side count.
        largestTilt = std::max(largestTilt, glm::degrees(2.0f * std::abs(std::atan2(q.x, q.w))));
    }
    EXPECT_FALSE(parts.ball->ClearShot()) << "the rim is a breaker";
    EXPECT_GT(largestTilt, 1.0f);
    // 5 degrees is the angle of the hardest strikes, with a little room for float error.
    EXPECT_LE(largestTilt, 5.0f + 1e-3f);
}

}  // namespace
}  // namespace VALMOR::StandSystems
