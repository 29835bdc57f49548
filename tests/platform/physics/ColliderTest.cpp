#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/PhysicsProbe.h"

namespace platform {
namespace {

using test::MakeBall;
using test::MakeBox;
using test::PhysicsProbe;
using test::Steps;

// An obstacle without a body is moved by its transform between steps: balls land on it where it is
// now, and fall through where it was.
TEST(ColliderTest, StaticColliderIsHitWhereItsTransformNowIs) {
    struct Case {
        const char* motion;
        Vector3 to;
    };
    for (const Case& c : {Case{"rises", {0, 1, 0}}, Case{"sinks", {0, -1, 0}}, Case{"flies", {3, 0.5f, 2}}}) {
        Engine engine;
        BoxCollider& block = MakeBox(engine, "block", {0, 0, 0}, {1, 0.2f, 1});
        Steps(engine, 5);  // built and stepped where it started
        block.transform().SetPosition(c.to);
        Steps(engine, 5);
        Rigidbody& onTop = MakeBall(engine, c.to + Vector3(0, 0.6f, 0));
        Rigidbody& whereItWas = MakeBall(engine, {0, 0.6f, 0});
        Steps(engine, 60);
        EXPECT_NEAR(onTop.position().y, c.to.y + 0.1f + 0.12f, 0.01f) << c.motion;
        EXPECT_NEAR(onTop.position().x, c.to.x, 1e-3f) << c.motion;
        if (c.to.y > 0.0f) {
            EXPECT_LT(whereItWas.position().y, -1.0f) << c.motion << ": nothing left at the old place";
        }
    }
}

// A collider moving under a resting ball carries it: Bullet feels the motion of the moved obstacle.
TEST(ColliderTest, RisingStaticColliderLiftsWhatRestsOnIt) {
    Engine engine;
    BoxCollider& lift = MakeBox(engine, "lift", {0, 0, 0}, {1, 0.2f, 1});
    Rigidbody& ball = MakeBall(engine, {0, 0.25f, 0});
    Steps(engine, 60);
    ASSERT_NEAR(ball.position().y, 0.22f, 0.01f);
    for (int i = 1; i <= 50; ++i) {
        lift.transform().SetPosition({0, 0.02f * static_cast<float>(i), 0});
        Steps(engine, 1);
    }
    EXPECT_NEAR(ball.position().y, 1.0f + 0.22f, 0.03f);
}

// Ending an overlap by disabling either collider, or deactivating the ball, gives one exit on the
// side still there and no more stays; enabling again enters afresh.
TEST(ColliderTest, DisablingEndsOverlapWithOneExit) {
    enum class Off { Trigger, BallCollider, BallObject };
    for (const Off off : {Off::Trigger, Off::BallCollider, Off::BallObject}) {
        Engine engine;
        BoxCollider& zone = MakeBox(engine, "zone", {0, 0, 0}, {2, 2, 2}, true);
        auto& zoneProbe = zone.gameObject().AddComponent<PhysicsProbe>();
        Rigidbody& ball = MakeBall(engine, {0, 0, 0});
        ball.SetUseGravity(false);
        auto& ballProbe = ball.gameObject().AddComponent<PhysicsProbe>();
        SphereCollider& sphere = *ball.GetComponent<SphereCollider>();
        Steps(engine, 5);
        ASSERT_EQ(zoneProbe.Count("enter"), 1);

        auto setOn = [&](bool on) {
            if (off == Off::Trigger) zone.SetEnabled(on);
            if (off == Off::BallCollider) sphere.SetEnabled(on);
            if (off == Off::BallObject) ball.gameObject().SetActive(on);
        };
        setOn(false);
        setOn(true);
        setOn(false);  // twice off in a frame still ends it once
        Steps(engine, 10);
        const std::string label = "case " + std::to_string(static_cast<int>(off));
        EXPECT_EQ(zoneProbe.Count("exit"), 1) << label;
        const int stays = zoneProbe.Count("stay");
        Steps(engine, 10);
        EXPECT_EQ(zoneProbe.Count("stay"), stays) << label;
        EXPECT_EQ(zoneProbe.Count("exit"), 1) << label;
        if (off != Off::BallObject) {
            EXPECT_EQ(ballProbe.Count("exit"), 1) << label << ": the ball hears it too";
        }

        setOn(true);
        Steps(engine, 5);
        EXPECT_EQ(zoneProbe.Count("enter"), 2) << label;
        EXPECT_EQ(zoneProbe.Count("exit"), 1) << label;
    }
}

// A callback that switches colliders off mid-delivery gets one exit for each overlap it ended.
TEST(ColliderTest, DisablingFromACallbackEndsTheOverlapOnce) {
    class SwitchOff : public Component {
    public:
        Collider* target = nullptr;
        void OnTriggerEnter(Collider&) override { target->SetEnabled(false); }
    };
    Engine engine;
    BoxCollider& zone = MakeBox(engine, "zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& zoneProbe = zone.gameObject().AddComponent<PhysicsProbe>();
    zone.gameObject().AddComponent<SwitchOff>().target = &zone;
    Rigidbody& ball = MakeBall(engine, {0, 0, 0});
    ball.SetUseGravity(false);
    Steps(engine, 10);
    EXPECT_EQ(zoneProbe.Count("enter"), 1);
    EXPECT_EQ(zoneProbe.Count("stay"), 0);
    EXPECT_EQ(zoneProbe.Count("exit"), 1);
}

// The rim is a ring of capsules in one collider: a hit says which capsule was struck, on both sides.
TEST(ColliderTest, CompoundColliderReportsWhichPieceWasHit) {
    constexpr int kPieces = 16;
    constexpr float kRim = 0.25f;
    for (const int struck : {0, 5, 11}) {
        Engine engine;
        GameObject& rim = engine.CreateObject("rim");
        CompoundCollider& ring = rim.AddComponent<CompoundCollider>();
        for (int i = 0; i < kPieces; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kPieces;
            ring.AddCapsule({kRim * std::cos(angle), 0, kRim * std::sin(angle)},
                            math::Euler({0, 90.0f - glm::degrees(angle), 0}), 0.02f, 0.12f, 0);
        }
        auto& rimProbe = rim.AddComponent<PhysicsProbe>();
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(struck) / kPieces;
        Rigidbody& ball = MakeBall(engine, {kRim * std::cos(angle), 1.0f, kRim * std::sin(angle)}, 0.06f);
        ball.SetVelocity({0, -10, 0});  // fast enough for a predicted begin
        auto& ballProbe = ball.gameObject().AddComponent<PhysicsProbe>();
        Steps(engine, 20);
        ASSERT_GE(ballProbe.Collisions().size(), 1u) << struck;
        EXPECT_EQ(ballProbe.Collisions()[0].collider, &ring);
        EXPECT_EQ(ballProbe.Collisions()[0].otherShape, struck);
        EXPECT_EQ(ballProbe.Collisions()[0].thisShape, 0);
        ASSERT_GE(rimProbe.Collisions().size(), 1u) << struck;
        EXPECT_EQ(rimProbe.Collisions()[0].thisShape, struck);
        EXPECT_GT(ballProbe.Collisions()[0].impulse.y, 0.3f * 10.0f * 0.6f) << "the rim stopped the ball";
    }
}

// Colliders below a body are pieces of it; a trigger riding on a body meets static colliders, and
// none of them meets its own body.
TEST(ColliderTest, CollidersBelowABodyMoveWithIt) {
    Engine engine;
    BoxCollider& floor = MakeBox(engine, "floor", {0, -0.1f, 0}, {4, 0.2f, 4});
    BoxCollider& post = MakeBox(engine, "post", {0.45f, 0.5f, 0}, {0.1f, 1, 0.1f});
    auto& postProbe = post.gameObject().AddComponent<PhysicsProbe>();
    GameObject& root = engine.CreateObject("crate");
    root.transform().SetPosition({0, 1, 0});
    GameObject& foot = engine.CreateObject("foot", &root.transform());
    foot.transform().SetLocalPosition({0, -0.3f, 0});
    foot.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    GameObject& sensor = engine.CreateObject("sensor", &root.transform());
    SphereCollider& feeler = sensor.AddComponent<SphereCollider>();
    feeler.SetRadius(0.5f);
    feeler.SetTrigger(true);
    auto& sensorProbe = sensor.AddComponent<PhysicsProbe>();
    Rigidbody& body = root.AddComponent<Rigidbody>();

    EXPECT_EQ(feeler.attachedRigidbody(), &body);
    EXPECT_EQ(floor.attachedRigidbody(), nullptr);
    Steps(engine, 80);
    EXPECT_NEAR(body.position().y, 0.3f + 0.1f, 0.01f) << "resting on its foot";
    EXPECT_NEAR(sensor.transform().position().y, 0.4f, 0.01f) << "children follow the written pose";
    // The feeler reaches the post at once and the floor as the crate comes down.
    ASSERT_EQ(sensorProbe.Count("enter"), 2);
    EXPECT_EQ(sensorProbe.log.front().other, &post);
    EXPECT_EQ(sensorProbe.Count("exit"), 0);
    EXPECT_EQ(postProbe.Count("enter"), 1);
    EXPECT_EQ(postProbe.Count("collision"), 0) << "the foot never touches the post";
    for (const PhysicsProbe::Entry& e : sensorProbe.log) {
        EXPECT_TRUE(e.other == &post || e.other == &floor) << "never its own body's pieces";
    }
}

}  // namespace
}  // namespace platform
