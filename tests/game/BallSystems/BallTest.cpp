/*
 * Checks one ball on its own: contacts, scoring, the throw, falling out of play, the fire effects
 * and the hit glow. Contacts are handed straight to the ball's collision handler, which lets a
 * test choose the exact impulse and markers, while the falling and throwing tests use real physics
 * steps. Outcomes are read from the ball's events, the recorded sounds and pulses, and the
 * renderer's material. The height flag and the loss of a clear shot last for the ball's life, so
 * the order of calls within a test matters.
 */
#include "game/BallSystems/Ball.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

namespace VALMOR::BallSystems {
namespace {

using platform::HapticKind;
using platform::Vector3;

const int kEmission = platform::Material::PropertyToID("_EmissionColor");

class BallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Held in place 2 m up, well above the interaction height, so it moves only when a test
        // throws or places it.
        parts = rig.MakeBall({0.0f, 2.0f, 0.0f});
        ball = parts.ball;
        ball->OnCollided.Subscribe([this](BallCollisionBehaviour* marker) { collided.push_back(marker); });
        ball->OnClearShotHappened.Subscribe([this] { shots.push_back("clear"); });
        ball->OnDirtyShotHappened.Subscribe([this] { shots.push_back("dirty"); });
    }

    // A static object the contacts come from, with a marker when any flag is given.
    platform::BoxCollider& Obstacle(bool breaker = false, bool glow = false, bool money = false) {
        platform::GameObject& object = rig.engine.CreateObject("Obstacle");
        // Out of the ball's reach, so the contacts a test sees are those it passes to Hit.
        object.transform().SetPosition({5.0f, 0.0f, 0.0f});
        auto& box = object.AddComponent<platform::BoxCollider>();
        // Without a flag there is no marker component, and OnCollided then passes a null marker.
        if (breaker || glow || money) {
            auto& marker = object.AddComponent<BallCollisionBehaviour>();
            marker.IsClearShotBreaker = breaker;
            marker.IsBallHitEffectInvoker = glow;
            marker.IsMoneyRewardGiver = money;
        }
        return box;
    }

    // A contact as the physics reports it on the ball.
    void Hit(platform::Collider& other, const Vector3& impulse = Vector3(0.0f, 1.0f, 0.0f)) {
        // The default impulse has length 1, which is loud enough to play a sound.
        platform::Collision collision;
        collision.collider = &other;
        collision.impulse = impulse;
        ball->OnCollisionEnter(collision);
    }

    // One channel is enough to follow the strength of the glow over time.
    float Glow() { return parts.renderer->material().GetColor(kEmission).r; }

    // Declared before the pointers below, which refer to objects in its engine.
    test::BallRig rig;
    test::BallParts parts;
    Ball* ball = nullptr;
    std::vector<BallCollisionBehaviour*> collided;
    std::vector<std::string> shots;
};

TEST_F(BallTest, StartsValidClearAndUnscored) {
    // A bare ball shows the default settings; the rig's ball shows the state after wiring.
    const Ball fresh;
    EXPECT_EQ(fresh.hitIndicationHalfDuration, 0.15f);
    EXPECT_FALSE(fresh.removeIndicationWhenGotInRing);
    EXPECT_TRUE(ball->ValidBall());
    EXPECT_TRUE(ball->ClearShot());
    EXPECT_FALSE(ball->GotInRing());
    EXPECT_FALSE(ball->IsFireball());
    EXPECT_FALSE(ball->BallBelowInteractionHeight());
    EXPECT_EQ(ball->MainSphereCollider(), parts.root->GetComponent<platform::SphereCollider>());
}

struct HitCase {
    const char* name;
    float force;   // impulse length, N*s
    float volume;  // 0: silent
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class BallHitVolumeTest : public BallTest, public ::testing::WithParamInterface<HitCase> {};

// Every contact pulses; the sound follows the impulse's length, whatever its direction.
TEST_P(BallHitVolumeTest, PlaysTheHitForTheImpulseLength) {
    const HitCase& c = GetParam();
    // (0.6, 0, -0.8) has length 1, so the impulse's length equals the force of the case.
    Hit(Obstacle(), Vector3(0.6f, 0.0f, -0.8f) * c.force);
    EXPECT_EQ(rig.Pulses(), std::vector<HapticKind>{HapticKind::Light});
    if (c.volume == 0.0f) {
        EXPECT_TRUE(rig.Plays().empty());
    } else {
        ASSERT_EQ(rig.Plays().size(), 1u);
        EXPECT_NEAR(rig.Plays()[0].volume, c.volume, 1e-5f);
    }
}

// Up to and including 0.2 the hit is silent. Above that the volume is 0.2 + 0.8 * force / 1.5,
// capped at 1: a force of 0.75 gives 0.6, 1.5 gives exactly 1, and 6 stays at 1.
INSTANTIATE_TEST_SUITE_P(Forces, BallHitVolumeTest,
                         ::testing::Values(HitCase{"Tiny", 0.05f, 0.0f},
                                           HitCase{"AtTheSilentEdge", 0.2f, 0.0f},
                                           HitCase{"JustAboveSilent", 0.21f, 0.2f + 0.8f * 0.21f / 1.5f},
                                           HitCase{"Middle", 0.75f, 0.6f},
                                           HitCase{"One", 1.0f, 0.2f + 0.8f / 1.5f},
                                           HitCase{"AtTheLoudEdge", 1.5f, 1.0f}, HitCase{"Hard", 6.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, OnlyClearShotBreakersEndTheClearShot) {
    Hit(Obstacle());
    Hit(Obstacle(false, false, true));
    Hit(Obstacle(false, true, false));
    EXPECT_TRUE(ball->ClearShot()) << "unmarked, money giver and glow invoker keep it clear";
    ASSERT_EQ(collided.size(), 3u);
    EXPECT_EQ(collided[0], nullptr) << "raised without a marker too";
    ASSERT_NE(collided[1], nullptr);
    EXPECT_TRUE(collided[1]->IsMoneyRewardGiver);

    // Comes last on purpose, since a broken clear shot cannot be restored and would spoil the
    // checks above.
    Hit(Obstacle(true));
    EXPECT_FALSE(ball->ClearShot());
    Hit(Obstacle());
    EXPECT_FALSE(ball->ClearShot()) << "for the rest of its life";
}

TEST_F(BallTest, TwoBreakersThenARingIsOneDirtyShot) {
    Hit(Obstacle(true));
    // A zero impulse is silent but still pulses, which accounts for the second Light below.
    Hit(Obstacle(true), Vector3(0.0f));
    const std::size_t playsBefore = rig.Plays().size();
    ball->AtGotInRing();
    // The repeated call must add no event, pulse or sound.
    ball->AtGotInRing();
    EXPECT_TRUE(ball->GotInRing());
    EXPECT_EQ(shots, std::vector<std::string>{"dirty"});
    EXPECT_EQ(rig.Pulses(),
              (std::vector<HapticKind>{HapticKind::Light, HapticKind::Light, HapticKind::Medium}));
    ASSERT_EQ(rig.Plays().size(), playsBefore + 1);
    EXPECT_EQ(rig.Plays().back().clip.name(), rig.sounds->dirtyShots[0].name());
}

TEST_F(BallTest, AClearShotScoresOnceWithTheSuccessPattern) {
    // The vector (0.1, 0.1, 0.1) has length 0.17, under the silent edge of 0.2, so the recorded
    // plays come from scoring alone.
    Hit(Obstacle(false, true, true), Vector3(0.1f));
    ball->AtGotInRing();
    ball->AtGotInRing();
    EXPECT_EQ(shots, std::vector<std::string>{"clear"});
    EXPECT_EQ(rig.Pulses(), (std::vector<HapticKind>{HapticKind::Light, HapticKind::Success}));
    ASSERT_EQ(rig.Plays().size(), 2u) << "the clear shot and its effect; the light touch was silent";
    EXPECT_EQ(rig.Plays()[0].clip.name(), rig.sounds->clearShot.name());
    EXPECT_EQ(rig.Plays()[1].clip.name(), rig.sounds->clearShotEffect.name());
}

// The manager's tests have a struct of the same name in the same namespace; the unnamed namespaces
// keep the two apart at link time.
struct HeightCase {
    const char* name;
    float height;
    bool below;
};
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

class BallInteractionHeightTest : public BallTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BallInteractionHeightTest, CountsFromMinusOneOnTheNextStep) {
    int raised = 0;
    ball->OnBelowInteractionHeight.Subscribe([&] { ++raised; });
    parts.root->transform().SetPosition({0.0f, GetParam().height, 0.0f});
    // Moving the ball does not set the flag by itself; the height is only looked at during a step.
    EXPECT_FALSE(ball->BallBelowInteractionHeight());
    rig.Frames(1);
    EXPECT_EQ(ball->BallBelowInteractionHeight(), GetParam().below);
    // Five more steps at the same height show that the event is not raised again while the ball
    // stays low.
    rig.Frames(5);
    EXPECT_EQ(raised, GetParam().below ? 1 : 0) << "once in the ball's life";
}

INSTANTIATE_TEST_SUITE_P(Heights, BallInteractionHeightTest,
                         ::testing::Values(HeightCase{"SlightlyAbove", -0.999f, false},
                                           HeightCase{"Exactly", -1.0f, true},
                                           HeightCase{"FarBelow", -20.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, BelowTheInteractionHeightContactsAreIgnoredAndNothingResetsIt) {
    parts.root->transform().SetPosition({0.0f, -1.5f, 0.0f});
    rig.Frames(1);
    // Lifting the ball back up shows that the flag is latched, not recomputed from the current
    // height.
    parts.root->transform().SetPosition({0.0f, 3.0f, 0.0f});
    rig.Frames(1);
    EXPECT_TRUE(ball->BallBelowInteractionHeight());
    // In play, this contact would pulse, sound at full volume, glow and break the clear shot, so
    // each check below would fail if it got through.
    Hit(Obstacle(true, true), Vector3(5.0f));
    EXPECT_TRUE(collided.empty());
    EXPECT_TRUE(rig.Pulses().empty());
    EXPECT_TRUE(rig.Plays().empty());
    EXPECT_TRUE(ball->ClearShot());
    EXPECT_FALSE(parts.renderer->HasOwnMaterial()) << "no glow either";
}

// A falling ball, simulated: the flag follows the simulation's height, not the drawn one.
TEST_F(BallTest, AThrownBallReportsFallingOutOfPlay) {
    float heightWhenRaised = 0.0f;
    bool raised = false;
    ball->OnBelowInteractionHeight.Subscribe([&] {
        raised = true;
        heightWhenRaised = parts.body->position().y;
    });
    ball->Throw(Vector3(0.0f, -1.0f, 0.0f), 3.0f, Vector3(0.0f));
    // Falling 3 m from a 3 m/s start takes about 0.53 s, or 27 steps; the limit of 100 only stops
    // a test whose event does not come.
    for (int i = 0; i < 100 && !raised; ++i) rig.Frames(1);
    ASSERT_TRUE(raised);
    EXPECT_LE(heightWhenRaised, -1.0f);
    // About 8.3 m/s at the crossing: 0.17 m a step.
    EXPECT_GT(heightWhenRaised, -1.0f - 0.2f) << "reported at the first step past the crossing";
}

TEST_F(BallTest, ThrowLaunchesAlongTheDirectionWithASpinImpulse) {
    // Switched on by hand so that the check after the throw proves the throw turns it off.
    parts.fireUpwards->gameObject().SetActive(true);
    ball->ToggleFireTrail(true);
    int clearShots = 0;
    // The direction has length 5 and is normalised to (0, 0.6, 0.8), so at 10 m/s the launch is
    // (0, 6, 8).
    ball->Throw(Vector3(0.0f, 3.0f, 4.0f), 10.0f, Vector3(0.0f, 0.0f, 0.5f), [&] { ++clearShots; });
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_TRUE(parts.body->interpolation());
    EXPECT_FALSE(parts.fireUpwards->gameObject().activeSelf());
    EXPECT_TRUE(parts.fireTrail->gameObject().activeSelf()) << "a fireball keeps its trail";
    rig.Frames(1);
    const Vector3 v = parts.body->velocity();
    EXPECT_NEAR(v.z, 8.0f, 1e-3f);
    // Launched half a step of gravity early, one step later it is half a step below the launch.
    EXPECT_NEAR(v.y, 6.0f - 0.5f * 9.81f * 0.02f, 1e-3f);
    EXPECT_GT(parts.body->angularVelocity().z, 0.0f);
    // No breaker was touched, so this counts as a clear shot and runs the callback given to Throw.
    ball->AtGotInRing();
    EXPECT_EQ(clearShots, 1) << "the callback joins the clear-shot event";
}

TEST_F(BallTest, ThrowWithAZeroDirectionOnlySpins) {
    // Otherwise one step of falling would show up in the velocity that has to be exactly zero.
    parts.body->SetUseGravity(false);
    // A direction this short counts as zero: it is not scaled up to a launch, but the spin still
    // applies.
    ball->Throw(Vector3(0.0f, 1e-6f, 0.0f), 10.0f, Vector3(0.3f, 0.0f, 0.0f));
    rig.Frames(1);
    EXPECT_EQ(parts.body->velocity(), Vector3(0.0f));
    EXPECT_GT(parts.body->angularVelocity().x, 0.0f);
}

TEST_F(BallTest, FireEffectsFollowTheirToggles) {
    ball->ToggleFireTrail(true);
    ball->ToggleFireUpwards(true);
    EXPECT_TRUE(ball->IsFireball());
    EXPECT_TRUE(parts.fireTrail->gameObject().activeSelf());
    EXPECT_TRUE(parts.fireTrail->isPlaying());
    EXPECT_TRUE(parts.fireUpwards->isPlaying());
    ball->ToggleFireTrail(false);
    ball->ToggleFireUpwards(false);
    EXPECT_FALSE(ball->IsFireball());
    EXPECT_FALSE(parts.fireTrail->gameObject().activeSelf());
    EXPECT_FALSE(parts.fireUpwards->gameObject().activeSelf());
}

// The glow rises over h with out-cubic and falls over h with in-cubic, on this ball's own material.
TEST_F(BallTest, HitIndicationRisesAndFalls) {
    // Fetched before the hit, so the last check looks at the material the renderer started with.
    auto shared = parts.renderer->sharedMaterial();
    Hit(Obstacle(false, true));
    // 0.075 s is half of the 0.15 s half duration. Out-cubic there gives 1 - 0.5^3 = 0.875, and
    // 0.8 times that is 0.7; in-cubic gives the same value on the way down.
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f * (1.0f - 0.125f), 1e-4f) << "half way up, out-cubic";
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f, 1e-4f);
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f * (1.0f - 0.125f), 1e-4f) << "half way down, in-cubic";
    rig.Frames(1, 0.075);
    EXPECT_EQ(parts.renderer->material().GetColor(kEmission), platform::Color::Black());
    EXPECT_EQ(parts.renderer->material().GetColor(kEmission).a, 1.0f);
    EXPECT_FALSE(shared->HasColor(kEmission)) << "the shared material is untouched";
}

TEST_F(BallTest, AHitAtThePeakHoldsFullGlowForAnotherHalf) {
    platform::BoxCollider& glowing = Obstacle(false, true);
    Hit(glowing);
    rig.Frames(1, 0.15);
    ASSERT_NEAR(Glow(), 0.8f, 1e-4f);
    // The second hit starts a new rise from the present glow. As that is already the peak of 0.8,
    // the glow holds for 0.15 s and only then takes another 0.15 s to fall.
    Hit(glowing);
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f, 1e-4f);
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f, 1e-4f);
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.8f * (1.0f - 0.125f), 1e-4f);
    rig.Frames(1, 0.075);
    EXPECT_NEAR(Glow(), 0.0f, 1e-4f);
}

TEST_F(BallTest, ScoringClearsTheGlowAtOnceWhenAskedTo) {
    // Off by default, so the test has to ask for it before scoring.
    ball->removeIndicationWhenGotInRing = true;
    Hit(Obstacle(false, true));
    // Two thirds of the way up, out-cubic gives 1 - (1/3)^3 = 0.963, so the glow is about 0.77
    // when the ball scores.
    rig.Frames(1, 0.1);
    ASSERT_GT(Glow(), 0.5f);
    ball->AtGotInRing();
    // Read without another frame in between, so the glow has to be cleared within AtGotInRing
    // itself.
    EXPECT_EQ(Glow(), 0.0f);
    rig.Frames(3, 0.1);
    EXPECT_EQ(Glow(), 0.0f) << "the indication was killed";
}

}  // namespace
}  // namespace VALMOR::BallSystems
