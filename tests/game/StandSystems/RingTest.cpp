/*
 * Calls a ring's methods directly, with no ball in flight, and checks its wiggle, its single
 * scoring pass, its particles and its net. The fixture takes a finished stand from MakeStand and
 * then subscribes to the ring's event, so its handler runs after the stand's and can record
 * whether the stand has reacted. The wiggles are tweens on the engine, so those tests advance
 * frames; the passes and the net are checked at once, without a frame.
 */
#include "game/StandSystems/Ring.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/StandSystems/StandRig.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::StandSystems {
namespace {

using platform::Vector3;

// Signed tilt of the rim about its local x axis, degrees.
float TiltDegrees(const platform::Transform& rim) {
    // For a turn about x the quaternion holds sin and cos of half the angle in x and w, so atan2
    // gives the half angle with its sign. The result is a tilt only while the rim turns about that
    // axis alone.
    const platform::Quaternion q = rim.localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

class RingTest : public ::testing::Test {
protected:
    void SetUp() override {
        parts = test::MakeStand(engine, {0.0f, 3.0f, 6.0f});
        ring = parts.ring;
        ring->OnBallGotInRing.Subscribe([this](bool clearShot) {
            // The stand, subscribed at creation, has already reacted.
            events.push_back(std::string(clearShot ? "clear" : "dirty") +
                             (parts.standClearShotParticles->isPlaying() ? "+stand" : ""));
        });
    }

    platform::Engine engine;
    test::StandParts parts;
    Ring* ring = nullptr;
    std::vector<std::string> events;
};

struct StrikeCase {
    const char* name;
    float impulse;  // length, N*s
    float degrees;  // 0: no wiggle
};
void PrintTo(const StrikeCase& c, std::ostream* os) {
    *os << c.name;
}

class RingStrikeTest : public RingTest, public ::testing::WithParamInterface<StrikeCase> {};

// The punch's first swing peaks a tenth of the way through its 0.5 s, tilting the rim by the full
// angle toward -x; at the end the rim is upright again.
TEST_P(RingStrikeTest, WigglesTheRimByTheStrikesAngle) {
    const StrikeCase& c = GetParam();
    // The direction has length 1, as 0.64 + 0.36 = 1, so the impulse's length is the case's value.
    // Its parts on two axes show that the length counts, not one component.
    ring->AtBallHitsWithImpulse(Vector3(0.0f, -0.8f, 0.6f) * c.impulse);
    engine.Frame(0.025);
    EXPECT_NEAR(TiltDegrees(parts.rim->transform()), -c.degrees, 1e-3f);
    // Ten more frames bring the time to 0.525 s, just past the wiggle's 0.5 s.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05);
    EXPECT_EQ(parts.rim->transform().localRotation(), platform::math::Identity());
}

INSTANTIATE_TEST_SUITE_P(Impulses, RingStrikeTest,
                         ::testing::Values(StrikeCase{"Soft", 0.49f, 0.0f}, StrikeCase{"Light", 0.5f, 1.5f},
                                           StrikeCase{"JustBelowOne", 0.99f, 1.5f},
                                           StrikeCase{"One", 1.0f, 3.0f},
                                           StrikeCase{"JustBelowHard", 1.49f, 3.0f},
                                           StrikeCase{"Hard", 1.5f, 5.0f}, StrikeCase{"Smash", 8.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingTest, OverlappingWigglesEachEndUpright) {
    ring->AtBallHitsWithImpulse(Vector3(2.0f, 0.0f, 0.0f));
    engine.Frame(0.2);
    // The second wiggle starts at 0.2 s and ends at 0.7 s, the first ends at 0.5 s. The checks at
    // 0.4, 0.55 and 0.75 s therefore find two, one and no tweens.
    ring->AtBallHitsWithImpulse(Vector3(0.0f, 1.2f, 0.0f));
    engine.Frame(0.2);
    EXPECT_EQ(engine.tweens().ActiveCount(), 2) << "a new strike does not stop a running wiggle";
    engine.Frame(0.15);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1) << "the first has ended; the second drives the rim on";
    engine.Frame(0.2);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_EQ(parts.rim->transform().localRotation(), platform::math::Identity());
}

TEST_F(RingTest, CountsOnePassInItsLife) {
    ring->AtBallPassedRing(false);
    // The better shot comes second on purpose: the first pass settles the result, and a later
    // clear one does not upgrade it.
    ring->AtBallPassedRing(true);
    EXPECT_EQ(events, std::vector<std::string>{"dirty"});
    EXPECT_EQ(parts.shotParticles->playCount(), 1);
    EXPECT_EQ(parts.ringClearShotParticles->playCount(), 0);
    EXPECT_EQ(parts.standClearShotParticles->playCount(), 0) << "a dirty shot leaves the stand alone";
}

TEST_F(RingTest, AClearShotPlaysTheRingsAndTheStandsEffects) {
    ring->AtBallPassedRing(true);
    EXPECT_EQ(events, std::vector<std::string>{"clear+stand"});
    EXPECT_EQ(parts.shotParticles->playCount(), 1);
    EXPECT_EQ(parts.ringClearShotParticles->playCount(), 1);
    EXPECT_EQ(parts.standClearShotParticles->playCount(), 1);
}

TEST(RingWithoutClearShotParticlesTest, PlaysOnlyTheShotButTheStandStillCelebrates) {
    platform::Engine engine;
    // Built without the fixture, whose stand has the ring's clear-shot particles. Here that
    // pointer stays null, and the ring has to get through a clear shot without it.
    test::StandParts parts = test::MakeStand(engine, {0.0f, 3.0f, 6.0f}, false);
    parts.ring->AtBallPassedRing(true);
    EXPECT_EQ(parts.shotParticles->playCount(), 1);
    EXPECT_EQ(parts.standClearShotParticles->playCount(), 1);
}

TEST_F(RingTest, NetIsStillUntilEnabledAndTouchesOnlyTheLatestBall) {
    EXPECT_FALSE(parts.net->enabled());
    ring->EnableCloth();
    EXPECT_TRUE(parts.net->enabled());

    auto& first = engine.CreateObject("Ball1").AddComponent<platform::SphereCollider>();
    auto& second = engine.CreateObject("Ball2").AddComponent<platform::SphereCollider>();
    ring->SetBallColliderForCloth(first);
    ring->SetBallColliderForCloth(second);
    // Setting a ball replaces the one before it, so the list stays at one pair and the first ball
    // no longer moves the net.
    ASSERT_EQ(parts.net->sphereColliders().size(), 1u);
    EXPECT_EQ(parts.net->sphereColliders()[0].first, &second);
    // The pair's other slot stays empty, as a ball is a single sphere.
    EXPECT_FALSE(parts.net->sphereColliders()[0].second);
}

}  // namespace
}  // namespace VALMOR::StandSystems
