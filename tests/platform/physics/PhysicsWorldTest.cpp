#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/PhysicsProbe.h"

namespace platform {
namespace {

using test::MakeBall;
using test::MakeBox;
using test::PhysicsProbe;
using test::Steps;

constexpr float kStep = Time::kFixedDeltaTime;

TEST(PhysicsWorldTest, GravityIsAProjectSettingReadAtEveryStep) {
    Engine engine;
    EXPECT_EQ(engine.physics().gravity(), Vector3(0.0f, -9.81f, 0.0f));
    Rigidbody& ball = MakeBall(engine, {0, 10, 0});
    Rigidbody& floating = MakeBall(engine, {5, 10, 0});
    floating.SetUseGravity(false);

    Steps(engine, 10);
    EXPECT_NEAR(ball.velocity().y, -9.81f * 10 * kStep, 1e-3f);
    engine.physics().SetGravity({2.0f, 0.0f, 0.0f});
    Steps(engine, 10);
    EXPECT_NEAR(ball.velocity().y, -9.81f * 10 * kStep, 1e-3f) << "no more pull down";
    EXPECT_NEAR(ball.velocity().x, 2.0f * 10 * kStep, 1e-3f);
    EXPECT_EQ(floating.velocity(), Vector3(0.0f));
    EXPECT_EQ(floating.position(), Vector3(5, 10, 0));
}

TEST(PhysicsWorldTest, ZeroGravitySetBeforeTheFirstStepHolds) {
    Engine engine;
    engine.physics().SetGravity(Vector3(0.0f));
    Rigidbody& ball = MakeBall(engine, {0, 10, 0});
    Steps(engine, 10);
    EXPECT_EQ(ball.velocity(), Vector3(0.0f));
    EXPECT_EQ(ball.position(), Vector3(0, 10, 0));
}

// A ball dropped on a bouncy floor: every landing (a run of steps in which the floor pushed) gives
// exactly one begin on each side, at most a step after the landing (a continuous-collision begin
// waits for the bounce), carrying the whole impulse m * dv of that landing.
TEST(PhysicsWorldTest, BouncingBallReportsOneBeginPerLandingWithItsImpulse) {
    Engine engine;
    BoxCollider& floor = MakeBox(engine, "floor", {0, -0.1f, 0}, {4, 0.2f, 4});
    floor.SetBounciness(0.8f);
    auto& floorProbe = floor.gameObject().AddComponent<PhysicsProbe>();
    const float mass = 0.6f;
    Rigidbody& ball = MakeBall(engine, {0, 1.2f, 0}, 0.12f, mass);
    ball.GetComponent<SphereCollider>()->SetBounciness(0.8f);
    auto& probe = ball.gameObject().AddComponent<PhysicsProbe>();

    std::vector<float> vy{0.0f};  // vy[k]: after step k
    for (int k = 1; k <= 200; ++k) {
        Steps(engine, 1);
        vy.push_back(ball.velocity().y);
    }
    // The floor's impulse from the start of step `first` to the end of step `last`, m * dv with
    // gravity's share added back.
    auto floorImpulse = [&](int first, int last) {
        return mass * (vy[static_cast<std::size_t>(last)] - vy[static_cast<std::size_t>(first - 1)] +
                       9.81f * kStep * static_cast<float>(last - first + 1));
    };
    std::vector<int> landings;  // first step of each run of steps in which the floor pushed
    for (int k = 2; k < static_cast<int>(vy.size()); ++k) {
        auto pushed = [&](int step) {
            return vy[static_cast<std::size_t>(step)] - vy[static_cast<std::size_t>(step - 1)] >
                   -9.81f * kStep + 1e-3f;
        };
        if (pushed(k) && !pushed(k - 1)) landings.push_back(k);
    }
    ASSERT_GE(landings.size(), 5u) << "the ball bounces several times before it rests";
    EXPECT_NEAR(ball.position().y, 0.12f, 0.01f) << "and comes to rest on the floor";

    const std::vector<Collision> hits = probe.Collisions();
    const std::vector<Collision> floorHits = floorProbe.Collisions();
    ASSERT_EQ(hits.size(), landings.size());
    ASSERT_EQ(floorHits.size(), landings.size());
    int n = 0;
    for (const PhysicsProbe::Entry& e : probe.log) {
        if (e.kind != "collision") continue;
        const int landing = landings[static_cast<std::size_t>(n)];
        const Collision& floorSide = floorHits[static_cast<std::size_t>(n)];
        ++n;
        EXPECT_TRUE(e.step == landing || e.step == landing + 1) << "landing " << n;
        EXPECT_EQ(e.collision.collider, &floor);
        EXPECT_EQ(e.collision.rigidbody, nullptr);
        EXPECT_EQ(e.collision.thisCollider, ball.GetComponent<SphereCollider>());
        EXPECT_NEAR(e.collision.normal.y, 1.0f, 1e-3f);
        // The impulse of every step up to the report (two when a predicted begin waited for its bounce).
        const float expected = floorImpulse(landing, e.step);
        EXPECT_NEAR(e.collision.impulse.y, expected, 0.03f * expected + 1e-3f) << "landing " << n;
        EXPECT_NEAR(glm::length(Vector2(e.collision.impulse.x, e.collision.impulse.z)), 0.0f, 1e-3f);
        EXPECT_EQ(floorSide.collider, ball.GetComponent<SphereCollider>());
        EXPECT_EQ(floorSide.rigidbody, &ball);
        EXPECT_EQ(floorSide.impulse, -e.collision.impulse);
        EXPECT_EQ(floorSide.normal, -e.collision.normal);
    }
    EXPECT_GT(hits.front().impulse.y, 4.0f) << "the first landing from 1.2 m is the hardest";
}

// A ball gliding at 1 m/s through a trigger: one enter, a stay each step it overlaps, one exit, on
// the trigger's object and on the ball's, and nothing for the solid floor it never touches. The world
// counts the pair's enter and exit as its two contact changes; the stays are not changes.
TEST(PhysicsWorldTest, TriggerPassReportsEnterStaysAndExitOnBothSides) {
    Engine engine;
    BoxCollider& gate = MakeBox(engine, "gate", {0, 0, 0}, {0.4f, 1, 1}, true);
    auto& gateProbe = gate.gameObject().AddComponent<PhysicsProbe>();
    Rigidbody& ball = MakeBall(engine, {-1, 0, 0}, 0.1f);
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    auto& ballProbe = ball.gameObject().AddComponent<PhysicsProbe>();

    Steps(engine, 110);
    ASSERT_GT(ball.position().x, 1.0f);
    EXPECT_EQ(engine.physics().contactChangesDelivered(), 2u);
    // Overlapping while |x| < 0.2 + 0.1: 0.6 m at 0.02 m a step.
    for (const PhysicsProbe* p : {&gateProbe, &ballProbe}) {
        ASSERT_FALSE(p->log.empty());
        EXPECT_EQ(p->Count("enter"), 1);
        EXPECT_EQ(p->Count("exit"), 1);
        EXPECT_NEAR(p->Count("stay"), 29, 1);
        EXPECT_EQ(p->log.front().kind, "enter");
        EXPECT_EQ(p->log.back().kind, "exit");
        EXPECT_EQ(p->Count("collision"), 0);
    }
    EXPECT_EQ(gateProbe.log.front().other, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(ballProbe.log.front().other, &gate);
    // Every stay comes in its own step, between enter and exit.
    for (std::size_t i = 1; i < ballProbe.log.size(); ++i) {
        EXPECT_EQ(ballProbe.log[i].step, ballProbe.log[i - 1].step + 1);
    }
}

// A 0.12 m ball at 15 m/s moves 0.3 m a step: over a table of start offsets it must still stop at a
// 5 cm box and still enter (and leave) a 5 cm trigger.
TEST(PhysicsWorldTest, FastBallNeverTunnelsThroughThinBoxOrTrigger) {
    for (const bool trigger : {false, true}) {
        for (int i = 0; i < 12; ++i) {
            const float offset = 0.3f * static_cast<float>(i) / 12.0f;
            Engine engine;
            BoxCollider& wall = MakeBox(engine, "wall", {2, 0, 0}, {0.05f, 2, 2}, trigger);
            auto& wallProbe = wall.gameObject().AddComponent<PhysicsProbe>();
            Rigidbody& ball = MakeBall(engine, {offset, 0, 0}, 0.12f, 0.6f);
            ball.SetUseGravity(false);
            ball.SetVelocity({15, 0, 0});
            auto& probe = ball.gameObject().AddComponent<PhysicsProbe>();

            float furthest = 0.0f;
            for (int k = 0; k < 30; ++k) {
                Steps(engine, 1);
                furthest = std::max(furthest, ball.position().x);
            }
            const std::string where =
                std::string(trigger ? "trigger" : "box") + " offset " + std::to_string(offset);
            if (trigger) {
                EXPECT_EQ(probe.Count("enter"), 1) << where;
                EXPECT_EQ(probe.Count("exit"), 1) << where;
                EXPECT_EQ(wallProbe.Count("enter"), 1) << where;
                EXPECT_GT(ball.position().x, 3.0f) << where;
            } else {
                EXPECT_LT(furthest, 2.0f - 0.025f - 0.12f + 0.02f) << where;
                ASSERT_EQ(probe.Collisions().size(), 1u) << where;
                EXPECT_NEAR(probe.Collisions()[0].impulse.x, -0.6f * 15.0f, 0.6f) << where;
            }
        }
    }
}

// Without continuous collision the same ball is only tested where each step leaves it: across the
// offsets it passes the 5 cm box in some; switched back on while in the world, it stops at it in all.
TEST(PhysicsWorldTest, ABodyWithoutContinuousCollisionIsNotSweptUntilItIsOnAgain) {
    for (const bool backOn : {false, true}) {
        int passed = 0;
        for (int i = 0; i < 12; ++i) {
            Engine engine;
            MakeBox(engine, "wall", {2, 0, 0}, {0.05f, 2, 2}, false);
            Rigidbody& ball = MakeBall(engine, {0.3f * static_cast<float>(i) / 12.0f, 0, 0}, 0.12f, 0.6f);
            ball.SetUseGravity(false);
            ball.SetContinuousCollision(false);
            Steps(engine, 1);
            if (backOn) ball.SetContinuousCollision(true);
            ball.SetVelocity({15, 0, 0});
            Steps(engine, 30);
            if (ball.position().x > 2.0f) ++passed;
        }
        SCOPED_TRACE(backOn ? "switched back on" : "off");
        if (backOn) {
            EXPECT_EQ(passed, 0);
        } else {
            EXPECT_GT(passed, 0);
        }
    }
}

// Callbacks reach every component of the collider's object and of its body's object.
TEST(PhysicsWorldTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
    Engine engine;
    BoxCollider& gate = MakeBox(engine, "gate", {0, 0, 0}, {0.4f, 1, 1}, true);
    GameObject& root = engine.CreateObject("body");
    root.transform().SetPosition({-1, 0, 0});
    GameObject& child = engine.CreateObject("shell", &root.transform());
    child.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& rootProbe = root.AddComponent<PhysicsProbe>();
    auto& childProbe = child.AddComponent<PhysicsProbe>();
    auto& secondChildProbe = child.AddComponent<PhysicsProbe>();
    auto& disabledProbe = child.AddComponent<PhysicsProbe>();
    disabledProbe.SetEnabled(false);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({2, 0, 0});

    Steps(engine, 5);
    EXPECT_EQ(child.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    Steps(engine, 60);
    for (const PhysicsProbe* p : {&rootProbe, &childProbe, &secondChildProbe}) {
        EXPECT_EQ(p->Count("enter"), 1);
        EXPECT_EQ(p->Count("exit"), 1);
    }
    EXPECT_TRUE(disabledProbe.log.empty());
    EXPECT_EQ(rootProbe.log.front().other, &gate);
}

// Destroying a body's object takes it out of the world at the end of the frame, silently.
TEST(PhysicsWorldTest, DestroyedObjectsLeaveTheWorldAtTheEndOfTheFrame) {
    Engine engine;
    BoxCollider& floor = MakeBox(engine, "floor", {0, -0.1f, 0}, {4, 0.2f, 4});
    BoxCollider& zone = MakeBox(engine, "zone", {0, 0, 0}, {2, 20, 2}, true);
    auto& zoneProbe = zone.gameObject().AddComponent<PhysicsProbe>();
    Rigidbody& ball = MakeBall(engine, {0, 0.5f, 0});
    Rigidbody& other = MakeBall(engine, {0.5f, 0.5f, 0});
    auto& otherProbe = other.gameObject().AddComponent<PhysicsProbe>();
    Steps(engine, 60);
    ASSERT_NEAR(ball.position().y, 0.12f, 0.01f);

    engine.Destroy(ball.gameObject());
    engine.Destroy(floor.gameObject());
    EXPECT_EQ(zoneProbe.Count("exit"), 0);
    Steps(engine, 30);
    EXPECT_LT(other.position().y, 0.0f) << "the floor is gone";
    EXPECT_EQ(zoneProbe.Count("exit"), 0) << "a destroyed ball leaves without an exit";
    EXPECT_EQ(zoneProbe.Count("enter"), 2);
    EXPECT_GT(otherProbe.Count("stay"), 60) << "the surviving ball still overlaps";
}

}  // namespace
}  // namespace platform
