#include "platform/physics/Cloth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsProbe.h"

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

}  // namespace
}  // namespace platform
