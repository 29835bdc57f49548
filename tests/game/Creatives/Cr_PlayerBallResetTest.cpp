#include "game/Creatives/Cr_PlayerBallReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::Creatives {
namespace {

struct Case {
    float spawnDelay;
    float timeScale;
};

// The journaling ball manager of the fixture, like a real one, brings no ball after a throw by itself;
// the helper readies the next throw: the ready pose after its delay of real time, the ball a fifth of
// a second later, as the character prepares every throw.
class Cr_PlayerBallResetTest : public PlayerSystems::testing::PlayerCharacterFixture,
                               public ::testing::WithParamInterface<Case> {
protected:
    Cr_PlayerBallResetTest() {
        Build();
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        reset = &root->AddComponent<Cr_PlayerBallReset>();
        reset->player = *player;
        thrower->OnDoThrow.Subscribe([this](platform::Vector3, float) { thrownAt = frame; });
    }

    // A throw at a power that throws; returns once the ball has left the hand.
    void Throw() {
        journal.clear();
        thrownAt = -1;
        Aim(0.8f);
        Release();
        ASSERT_GE(Until([this] { return thrownAt >= 0; }), 0) << "thrown";
    }
    template <class Done>
    int Until(Done done) {
        return FramesUntil([&] {
            ++frame;
            return done();
        });
    }
    bool Respawned() const { return std::find(journal.begin(), journal.end(), "respawn") != journal.end(); }

    Cr_PlayerBallReset* reset = nullptr;
    int frame = 0;
    int thrownAt = -1;
};

TEST_P(Cr_PlayerBallResetTest, EachThrowIsFollowedByTheNextAfterTheDelayOfRealTime) {
    reset->spawnDelay = GetParam().spawnDelay;
    engine.time().timeScale = GetParam().timeScale;
    Ready();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(::testing::Message() << "throw " << round);
        Throw();
        ASSERT_GE(Until([this] { return animator->CurrentStateName() == "ThrowIdle"; }), 0) << "readied";
        EXPECT_NEAR(frame - thrownAt, std::lround(GetParam().spawnDelay / kFrame), 1);
        EXPECT_FALSE(Respawned());
        EXPECT_NEAR(Until([this] { return Respawned(); }), std::lround(0.2 / kFrame), 1);
        EXPECT_TRUE(input->InputAllowed());
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(DelaysAndTimeScales, Cr_PlayerBallResetTest,
                         ::testing::Values(Case{0.3f, 1.0f}, Case{0.3f, 0.25f}, Case{1.0f, 1.0f}));

using Cr_PlayerBallResetLifeTest = Cr_PlayerBallResetTest;

TEST_F(Cr_PlayerBallResetLifeTest, RemovedBeforeItsDelayEndsItReadiesNothing) {
    Ready();
    Throw();
    engine.Destroy(*reset);
    Frames(60);
    EXPECT_NE(animator->CurrentStateName(), "ThrowIdle");
    EXPECT_FALSE(Respawned());
}

}  // namespace
}  // namespace VALMOR::Creatives
