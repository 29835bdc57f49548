#include "platform/physics/Cloth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsProbe.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

using test::Steps;

class ClothTest : public ::testing::Test {
protected:
    ClothTest() {
        rim.transform().SetPosition({0, 3, 0});
        Cloth::Layout layout;
        layout.rimRadius = 0.25f;
        layout.bottomRadius = 0.15f;
        layout.length = 0.4f;
        layout.rings = 6;
        layout.segments = 12;
        net.SetLayout(layout);
    }

    Vector3 RimPoint(int segment) const {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / 12.0f;
        return rim.transform().TransformPoint({0.25f * std::cos(angle), 0, 0.25f * std::sin(angle)});
    }

    Engine engine;
    GameObject& rim = engine.CreateObject("rim");
    Cloth& net = rim.AddComponent<Cloth>();
};

TEST_F(ClothTest, TopRingStaysPinnedToTheMovingRim) {
    ASSERT_EQ(net.particles().size(), 72u);
    for (int i = 1; i <= 40; ++i) {
        rim.transform().SetPosition({0.02f * static_cast<float>(i), 3, 0});
        rim.transform().SetEulerAngles({0, 3.0f * static_cast<float>(i), 0});
        Steps(engine, 1);
        for (int s = 0; s < net.segments(); ++s) {
            ASSERT_LT(glm::length(net.particles()[static_cast<std::size_t>(s)] - RimPoint(s)), 1e-5f) << i;
        }
    }
    // The rest hangs below the rim and keeps roughly its length under gravity.
    const Vector3 bottom = net.particles()[static_cast<std::size_t>(5 * 12)];
    EXPECT_LT(bottom.y, 3.0f - 0.3f);
    EXPECT_GT(bottom.y, 3.0f - 0.55f);
}

TEST_F(ClothTest, SphereInsideTheNetPushesParticlesOut) {
    GameObject& ball = engine.CreateObject("ball");
    ball.transform().SetPosition({0, 3, 0});
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(0.2f);
    sphere.SetCentre({0, -0.2f, 0});
    net.SetSphereColliders({{&sphere, {}}});
    Steps(engine, 30);
    const Vector3 centre = sphere.worldCentre();
    for (std::size_t i = static_cast<std::size_t>(net.segments()); i < net.particles().size(); ++i) {
        EXPECT_GE(glm::length(net.particles()[i] - centre), 0.2f + Cloth::kThickness - 1e-3f) << i;
    }
    // The ball went into the net without being pushed: it has no body, and a body would not be either.
    EXPECT_EQ(ball.transform().position(), Vector3(0, 3, 0));
}

TEST_F(ClothTest, CapsuleBetweenTwoSpheresPushesAlongItsLength) {
    GameObject& a = engine.CreateObject("a");
    a.transform().SetPosition({0, 3.0f, 0});
    GameObject& b = engine.CreateObject("b");
    b.transform().SetPosition({0, 2.5f, 0});
    // Wider than the net all the way down: the lower rings are only reached by the capsule.
    SphereCollider& top = a.AddComponent<SphereCollider>();
    top.SetRadius(0.3f);
    SphereCollider& bottom = b.AddComponent<SphereCollider>();
    bottom.SetRadius(0.25f);
    net.SetSphereColliders({{&top, &bottom}});
    Steps(engine, 30);
    for (std::size_t i = static_cast<std::size_t>(net.segments()); i < net.particles().size(); ++i) {
        const Vector3 p = net.particles()[i];
        const float t = std::clamp((3.0f - p.y) / 0.5f, 0.0f, 1.0f);
        const float radius = 0.3f + (0.25f - 0.3f) * t;
        EXPECT_GE(glm::length(Vector2(p.x, p.z)), radius * 0.98f) << i;
    }
    // A destroyed sphere stops pushing.
    engine.Destroy(a);
    engine.Destroy(b);
    Steps(engine, 60);
    EXPECT_LT(glm::length(Vector2(net.particles()[12 * 3].x, net.particles()[12 * 3].z)), 0.24f);
}

TEST_F(ClothTest, DisabledClothDoesNotMoveAndHangsAfreshWhenEnabled) {
    Steps(engine, 20);
    net.SetEnabled(false);
    const std::vector<Vector3> frozen(net.particles().begin(), net.particles().end());
    rim.transform().SetPosition({1, 5, 0});
    Steps(engine, 20);
    EXPECT_EQ(std::vector<Vector3>(net.particles().begin(), net.particles().end()), frozen);

    net.SetEnabled(true);
    Steps(engine, 1);
    for (std::size_t i = 0; i < net.particles().size(); ++i) {
        EXPECT_LT(glm::length(net.particles()[i] - Vector3(1, 5, 0)), 0.45f)
            << "hung under the rim where it is now";
    }
}

// Until the net has come to rest and slept; false when it never did.
bool SleepWithin(Engine& engine, const Cloth& net, int steps) {
    for (int i = 0; i < steps && !net.asleep(); ++i) Steps(engine, 1);
    return net.asleep();
}

struct WakeCase {
    const char* name;
    std::function<void(Engine&, GameObject& rim, SphereCollider& sphere)> disturb;
    bool wakes;
};

TEST_F(ClothTest, SleepingNetWakesOnlyWhenSomethingReachesIt) {
    const WakeCase cases[] = {
        {"nothing happens", [](Engine&, GameObject&, SphereCollider&) {}, false},
        {"the rim set to where it is",
         [](Engine&, GameObject& rim, SphereCollider&) {
             rim.transform().SetPosition({0, 3, 0});
         },
         false},
        {"a sphere passes beyond reach",
         [](Engine&, GameObject&, SphereCollider& s) {
             s.transform().SetPosition({1.5f, 3, 0});
         },
         false},
        {"the rim moves",
         [](Engine&, GameObject& rim, SphereCollider&) {
             rim.transform().SetPosition({0.1f, 3, 0});
         },
         true},
        {"the rim turns",
         [](Engine&, GameObject& rim, SphereCollider&) {
             rim.transform().SetEulerAngles({10, 0, 0});
         },
         true},
        {"a sphere comes near",
         [](Engine&, GameObject&, SphereCollider& s) {
             s.transform().SetPosition({0.9f, 3, 0});
         },
         true},
        {"gravity changes",
         [](Engine& e, GameObject&, SphereCollider&) {
             e.physics().SetGravity({0, -5, 0});
         },
         true},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& rim = engine.CreateObject("rim");
        rim.transform().SetPosition({0, 3, 0});
        Cloth& net = rim.AddComponent<Cloth>();
        net.SetLayout(Cloth::Layout{});
        GameObject& ball = engine.CreateObject("ball");
        ball.transform().SetPosition({10, 3, 0});
        SphereCollider& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetRadius(0.12f);
        net.SetSphereColliders({{&sphere, {}}});
        ASSERT_TRUE(SleepWithin(engine, net, 600));
        const std::vector<Vector3> slept(net.particles().begin(), net.particles().end());

        c.disturb(engine, rim, sphere);
        Steps(engine, 1);
        EXPECT_EQ(!net.asleep(), c.wakes);
        if (!c.wakes) {
            EXPECT_EQ(std::vector<Vector3>(net.particles().begin(), net.particles().end()), slept);
            continue;
        }
        // Awake, it follows its rim at once, and sleeps again once all is quiet.
        for (int s = 0; s < net.segments(); ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / 12.0f;
            const Vector3 pinned =
                rim.transform().InverseTransformPoint(net.particles()[static_cast<std::size_t>(s)]);
            EXPECT_LT(glm::length(pinned - 0.25f * Vector3(std::cos(angle), 0, std::sin(angle))), 1e-5f) << s;
        }
        ball.transform().SetPosition({10, 3, 0});
        EXPECT_TRUE(SleepWithin(engine, net, 600));
    }
}

// A ball dropped through the net: once with the net kept awake by a ball waiting beside it (as a net
// that never sleeps), once with the net asleep until the ball comes. The net moves the same.
TEST(ClothSleepTest, ShotThroughASleepingNetMovesItAsThroughAnAwakeOne) {
    auto shoot = [](bool keepAwake, bool& sleptBefore) {
        Engine engine;
        GameObject& rim = engine.CreateObject("rim");
        rim.transform().SetPosition({0, 3, 0});
        Cloth& net = rim.AddComponent<Cloth>();
        net.SetLayout(Cloth::Layout{});
        GameObject& ball = engine.CreateObject("ball");
        // Within waking reach but clear of every particle.
        ball.transform().SetPosition(keepAwake ? Vector3(0.85f, 3, 0) : Vector3(10, 3, 0));
        SphereCollider& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetRadius(0.2f);
        net.SetSphereColliders({{&sphere, {}}});
        bool everAsleep = false;
        for (int i = 0; i < 400; ++i) {
            Steps(engine, 1);
            everAsleep = everAsleep || net.asleep();
        }
        sleptBefore = everAsleep;
        std::vector<std::vector<Vector3>> motion;
        for (int i = 0; i < 120; ++i) {
            // Down through the rim at 5 m/s, a little off centre so the net swings.
            if (i <= 40) ball.transform().SetPosition({0.05f, 4.0f - 0.1f * static_cast<float>(i), 0.02f});
            Steps(engine, 1);
            motion.emplace_back(net.particles().begin(), net.particles().end());
        }
        return motion;
    };
    bool awakeSlept = true;
    bool sleepingSlept = false;
    const auto awake = shoot(true, awakeSlept);
    const auto sleeping = shoot(false, sleepingSlept);
    ASSERT_FALSE(awakeSlept);
    ASSERT_TRUE(sleepingSlept);
    float moved = 0.0f;
    float apart = 0.0f;
    for (std::size_t step = 0; step < awake.size(); ++step) {
        for (std::size_t i = 0; i < awake[step].size(); ++i) {
            apart = std::max(apart, glm::length(awake[step][i] - sleeping[step][i]));
            moved = std::max(moved, glm::length(awake[step][i] - awake[0][i]));
        }
    }
    float before = 0.0f;
    for (std::size_t i = 0; i < awake[0].size(); ++i)
        before = std::max(before, glm::length(awake[0][i] - sleeping[0][i]));
    // Asleep, the net skips only a creep of a fraction of a millimetre; the ball's push, which
    // tips each particle in or out of its reach, may grow that a little, never to anything seen.
    EXPECT_LT(before, 2e-4f);
    EXPECT_LT(apart, 3e-3f);
    EXPECT_GT(moved, 0.05f) << "the ball went through the net without moving it";
}

}  // namespace
}  // namespace platform
