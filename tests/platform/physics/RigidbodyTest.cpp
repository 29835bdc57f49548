#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsProbe.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

using test::MakeBall;
using test::MakeBox;
using test::PhysicsProbe;
using test::Steps;

constexpr float kStep = Time::kFixedDeltaTime;
constexpr float kG = 9.81f;

// A ball held kinematic rides its transform (no fall, no integration of its own); once dropped it
// falls from where it was carried, with the velocity it is given.
TEST(RigidbodyTest, KinematicBodyFollowsItsTransformThenFallsWhenDropped) {
    Engine engine;
    Rigidbody& ball = MakeBall(engine, {0, 1, 0});
    ball.SetKinematic(true);
    for (int i = 1; i <= 20; ++i) {
        ball.transform().SetPosition({0.05f * static_cast<float>(i), 1, 0});
        Steps(engine, 1);
        ASSERT_EQ(ball.position(), ball.transform().position()) << "held at step " << i;
    }
    EXPECT_NEAR(ball.velocity().x, 0.05f / kStep, 1e-3f) << "a kinematic body reports the speed of its moves";

    ball.transform().SetPosition({2, 1, 0});  // moved in the frame it is dropped
    ball.SetKinematic(false);
    ball.SetVelocity({1, 0, 0});
    Steps(engine, 25);
    EXPECT_NEAR(ball.position().x, 2.0f + 25 * kStep, 1e-3f);
    EXPECT_NEAR(ball.velocity().y, -kG * 25 * kStep, 1e-3f);
    EXPECT_LT(ball.transform().position().y, 0.8f);
}

// A kinematic paddle swept into a resting ball knocks it along: contacts feel the paddle's speed.
TEST(RigidbodyTest, MovingKinematicBodyPushesWithItsVelocity) {
    Engine engine;
    Rigidbody& ball = MakeBall(engine, {0.5f, 0, 0}, 0.1f);
    ball.SetUseGravity(false);
    GameObject& paddle = engine.CreateObject("paddle");
    paddle.AddComponent<BoxCollider>().SetSize({0.1f, 1, 1});
    Rigidbody& paddleBody = paddle.AddComponent<Rigidbody>();
    paddleBody.SetKinematic(true);
    for (int i = 1; i <= 20; ++i) {
        paddle.transform().SetPosition({0.06f * static_cast<float>(i), 0, 0});  // 3 m/s
        Steps(engine, 1);
    }
    EXPECT_GE(ball.velocity().x, 3.0f - 0.05f);
    EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(paddleBody.position(), paddle.transform().position()) << "nothing pushes a kinematic body back";
}

// Kinematic things that stopped moving sleep in Bullet, and wake the step they are moved: a paddle
// body and a wall collider moved by its transform, each left alone and then swept into a ball.
TEST(RigidbodyTest, KinematicThingsSleepWhenStillAndWakeToPushWhenMoved) {
    struct Case {
        const char* name;
        bool body;
    };
    for (const Case c : {Case{"kinematic body", true}, Case{"moved collider", false}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Rigidbody& ball = MakeBall(engine, {1.0f, 0, 0}, 0.1f);
        ball.SetUseGravity(false);
        BoxCollider& paddle = MakeBox(engine, "paddle", {0, 0, 0}, {0.1f, 1, 1});
        if (c.body) paddle.gameObject().AddComponent<Rigidbody>().SetKinematic(true);
        Steps(engine, 1);
        paddle.transform().SetPosition({0.05f, 0, 0});
        Steps(engine, 1);
        EXPECT_EQ(engine.physics().awakeKinematicObjects(), 1);
        Steps(engine, 60);
        EXPECT_EQ(engine.physics().awakeKinematicObjects(), 0) << "still for a second";
        EXPECT_EQ(ball.velocity(), Vector3(0.0f));

        for (int i = 1; i <= 20; ++i) {
            paddle.transform().SetPosition({0.05f + 0.06f * static_cast<float>(i), 0, 0});  // 3 m/s
            Steps(engine, 1);
            ASSERT_EQ(engine.physics().awakeKinematicObjects(), 1) << i;
        }
        EXPECT_GE(ball.velocity().x, 3.0f - 0.05f) << "the woken paddle pushes with the speed of its moves";
        EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-3f);
    }
}

// Turning kinematic stops the body where the simulation has it.
TEST(RigidbodyTest, BodyTurnedKinematicStopsWhereItIs) {
    Engine engine;
    Rigidbody& ball = MakeBall(engine, {0, 5, 0});
    ball.SetInterpolation(true);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    const Vector3 where = ball.position();
    ball.SetKinematic(true);
    EXPECT_EQ(ball.transform().position(), where);
    EXPECT_EQ(ball.velocity(), Vector3(0.0f));
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(ball.position(), where);
    EXPECT_EQ(ball.transform().position(), where);
}

TEST(RigidbodyTest, ForcesAreDividedByMassAndLastOneStep) {
    Engine engine;
    Rigidbody& body = MakeBall(engine, {0, 0, 0}, 0.1f, 2.0f);
    body.SetUseGravity(false);
    body.AddForce({4, 0, 0});  // 2 m/s^2 for the next step only
    Steps(engine, 1);
    EXPECT_NEAR(body.velocity().x, 2.0f * kStep, 1e-5f);
    Steps(engine, 3);
    EXPECT_NEAR(body.velocity().x, 2.0f * kStep, 1e-5f) << "cleared after the step";

    body.AddImpulse({0, 6, 0});  // at once: 6 N*s on 2 kg
    EXPECT_NEAR(body.velocity().y, 3.0f, 1e-5f);
    body.AddForce({0, 0, -1}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, -0.5f, 1e-5f);
}

TEST(RigidbodyTest, TorqueImpulseSpinsByTheInverseInertia) {
    Engine engine;
    const float r = 0.1f;
    const float m = 2.0f;
    Rigidbody& body = MakeBall(engine, {0, 0, 0}, r, m);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(100.0f);
    Steps(engine, 1);
    body.AddTorqueImpulse({0.08f, 0, 0});
    // A solid ball: I = 2/5 m r^2, so 10 rad/s.
    EXPECT_NEAR(body.angularVelocity().x, 0.08f / (0.4f * m * r * r), 1e-3f);

    body.SetMaxAngularVelocity(2.0f);
    Steps(engine, 1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 2.0f, 1e-3f) << "clamped before the step";
}

// Strength 8, radius 10: nothing at or beyond the radius, half at half the radius; the direction is
// taken from the centre lowered by the upwards modifier.
TEST(RigidbodyTest, ExplosionFallsOffLinearlyToNothingAtTheRadius) {
    struct Case {
        Vector3 at;
        float upwards;
        Vector3 expected;  // impulse on the body
    };
    const float r = 10.0f;
    const float force = 8.0f;
    for (const Case& c : {
             Case{{5, 0, 0}, 0.0f, {4, 0, 0}},
             Case{{0, 0, 2.5f}, 0.0f, {0, 0, 6}},
             Case{{10, 0, 0}, 0.0f, {0, 0, 0}},
             Case{{0, -12, 0}, 0.0f, {0, 0, 0}},
             Case{{5, 0, 0}, 5.0f, glm::normalize(Vector3(5, 5, 0)) * 4.0f},
             Case{{0, 0, 0}, 2.0f, {0, 8, 0}},
             Case{{0, 0, 0}, 0.0f, {0, 8, 0}},
         }) {
        Engine engine;
        Rigidbody& body = MakeBall(engine, c.at, 0.1f, 2.0f);
        body.SetUseGravity(false);
        Steps(engine, 1);
        body.AddExplosionForce(force, {0, 0, 0}, r, c.upwards);
        const Vector3 impulse = body.velocity() * body.mass();
        EXPECT_NEAR(glm::length(impulse - c.expected), 0.0f, 1e-4f)
            << "at " << c.at.x << "," << c.at.y << "," << c.at.z << " up " << c.upwards;
    }
}

// With interpolation the frame shows a pose between the last two steps, in proportion to the time
// left over; without, the latest step's pose.
TEST(RigidbodyTest, InterpolationDrawsBetweenTheLastTwoSteps) {
    Engine engine;
    Rigidbody& smooth = MakeBall(engine, {0, 0, 0});
    Rigidbody& exact = MakeBall(engine, {5, 0, 0});
    for (Rigidbody* b : {&smooth, &exact}) {
        b->SetUseGravity(false);
        b->SetVelocity({0, 0, 3});
    }
    smooth.SetInterpolation(true);
    engine.Frame(1.0 / 60.0);  // no step yet
    for (int i = 0; i < 40; ++i) {
        const float before = smooth.position().z;
        engine.Frame(1.0 / 60.0);
        const float latest = smooth.position().z;
        const float previous = latest > before ? before : latest - 3.0f * kStep;
        const float fraction = engine.time().fixedStepFraction;
        EXPECT_NEAR(smooth.transform().position().z, previous + (latest - previous) * fraction, 1e-4f) << i;
        EXPECT_EQ(exact.transform().position(), exact.position()) << i;
    }
    // Moving an interpolated body's transform from code still teleports it.
    smooth.transform().SetPosition({0, 2, 0});
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    EXPECT_NEAR(smooth.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(smooth.velocity().z, 3.0f, 1e-4f) << "keeping its velocity";
}

}  // namespace
}  // namespace platform
