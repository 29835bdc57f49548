/*
 * Frees a held ball by sending event strings through the character's animation relay, then reads
 * the ball's body, parent and trail to tell held from released. The constructor hangs the ball on
 * a hand and wires relay, ball and ring into the helper; two shared checks describe the held and
 * released states. Tests that send events run one frame first, by which time the helper has
 * started and the net is on. The log is captured as well, because the helper reports both a
 * release and a missing ball there.
 */
#include "game/Creatives/Cr_ReleaseTheBall.h"

#include <gtest/gtest.h>

#include <string>

#include "game/BallSystems/BallRig.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/StandSystems/StandRig.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Cloth.h"
#include "platform/scene/SceneGraph.h"
#include "support/ExpectNear.h"

namespace VALMOR::Creatives {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

constexpr const char* kReleaseLine = "RELEASE THE BALL";

// A ball held in a hand (a fireball until the helper hides its trail), a character's animation event
// relay and a stand; the helper sits up and to the right of the ring.
class Cr_ReleaseTheBallTest : public ::testing::Test {
protected:
    Cr_ReleaseTheBallTest() {
        stand = StandSystems::test::MakeStand(rig.engine, {0.0f, 3.0f, 6.0f});
        hand = &rig.engine.CreateObject("Hand");
        hand->transform().SetPosition({0.5f, 2.5f, 0.0f});
        ball = rig.MakeBall(hand->transform().position());
        ball.root->transform().SetParent(&hand->transform());
        ball.ball->ToggleFireTrail(true);
        relay = &rig.engine.CreateObject("Model").AddComponent<PlayerSystems::PlayerAnimationEventsHandler>();

        // The batch stays open to the end of the constructor, so the three references below are
        // assigned while it lasts. By the time a test body starts, with no frame run, the helper
        // has already hidden the trail, which it could not do without its ball.
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& releaser = rig.engine.CreateObject("Releaser");
        releaser.transform().SetPosition({1.5f, 5.0f, 5.0f});
        release = &releaser.AddComponent<Cr_ReleaseTheBall>();
        release->playerAnimationEventsHandler = *relay;
        release->ball = ball.ball;
        release->ring = stand.ring;
    }

    bool Held() const {
        // The parent is followed without a check, so a kinematic ball must have one; a ball in
        // free motion stops at the && before that.
        return ball.body->isKinematic() && &ball.root->transform().parent()->gameObject() == hand;
    }
    // What the release launches: 4 m/s along (-1, -1, 0.5), give or take the half step of gravity the
    // ball's throw adds for its integration.
    void ExpectReleased() {
        EXPECT_FALSE(ball.body->isKinematic());
        EXPECT_EQ(ball.root->transform().parent(), &release->transform());
        EXPECT_TRUE(ball.ball->IsFireball());
        EXPECT_TRUE(ball.fireTrail->gameObject().activeSelf());
        // The direction has length 1.5, so the expected velocity is about (-2.67, -2.67, 1.33). It
        // holds for a ball that has already flown away too, so the launch does not depend on where
        // the ball is.
        ExpectNear(ball.body->velocity(), glm::normalize(Vector3(-1.0f, -1.0f, 0.5f)) * 4.0f, 0.15f);
    }

    BallSystems::test::BallRig rig;
    StandSystems::test::StandParts stand;
    platform::GameObject* hand = nullptr;
    BallSystems::test::BallParts ball;
    PlayerSystems::PlayerAnimationEventsHandler* relay = nullptr;
    Cr_ReleaseTheBall* release = nullptr;
};

TEST_F(Cr_ReleaseTheBallTest, HidesTheTrailAtOnceAndStartsTheNetWithTheFirstFrame) {
    EXPECT_FALSE(ball.ball->IsFireball());
    EXPECT_FALSE(ball.fireTrail->gameObject().activeSelf());
    EXPECT_FALSE(stand.net->enabled());
    rig.Frames(1);
    EXPECT_TRUE(stand.net->enabled());
    EXPECT_TRUE(Held());
}

TEST_F(Cr_ReleaseTheBallTest, OnlyTheReleaseEventLetsTheBallGoWhereItIs) {
    platform::LogCapture log;
    rig.Frames(1);
    // Near misses in case, length and a trailing space: the id has to match exactly.
    for (const std::string id : {"releaseball", "Release", "ReleaseBall ", "", "Throw"}) {
        SCOPED_TRACE("event \"" + id + "\"");
        relay->AtCreativeEvent(id);
        rig.Frames(1);
        EXPECT_TRUE(Held());
    }
    EXPECT_EQ(log.Count(kReleaseLine), 0);

    const Vector3 from = ball.root->transform().position();
    relay->AtCreativeEvent("ReleaseBall");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, kReleaseLine));
    // The ball changes parent from the hand to the helper, which stands metres away, so its world
    // position must survive the move.
    ExpectNear(ball.root->transform().position(), from);
    ExpectReleased();
    rig.Frames(10);
    const Vector3 moved = ball.body->position() - from;
    // At the launch speeds, 0.3 m in x and 0.15 m in z both take about 0.11 s, which the ten
    // frames must cover.
    EXPECT_LT(moved.x, -0.3f);
    EXPECT_LT(moved.y, -0.3f);
    EXPECT_GT(moved.z, 0.15f);
}

TEST_F(Cr_ReleaseTheBallTest, EveryReleaseEventThrowsTheBallAgain) {
    platform::LogCapture log;
    rig.Frames(1);
    relay->AtCreativeEvent("ReleaseBall");
    rig.Frames(20);
    // Falling faster than the launch's 2.67 m/s downward shows that the second release replaces
    // the velocity rather than adding to it.
    EXPECT_LT(ball.body->velocity().y, -4.0f) << "gravity has had its way";
    relay->AtCreativeEvent("ReleaseBall");
    ExpectReleased();
    EXPECT_EQ(log.Count(kReleaseLine), 2);
}

TEST_F(Cr_ReleaseTheBallTest, ABallGivenLaterIsTheOneReleased) {
    BallSystems::test::BallParts other = rig.MakeBall({-2.0f, 4.0f, 1.0f});
    release->ball = other.ball;
    rig.Frames(1);
    relay->AtCreativeEvent("ReleaseBall");
    // The shared release check looks at the fixture's own ball, which must stay in the hand here,
    // so the other ball is checked directly.
    EXPECT_TRUE(Held());
    EXPECT_FALSE(other.body->isKinematic());
    EXPECT_TRUE(other.ball->IsFireball());
}

TEST_F(Cr_ReleaseTheBallTest, WithoutABallTheReleaseSaysSo) {
    platform::LogCapture log;
    release->ball = nullptr;
    rig.Frames(1);
    relay->AtCreativeEvent("ReleaseBall");
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "no ball"));
    EXPECT_TRUE(Held());
}

}  // namespace
}  // namespace VALMOR::Creatives
