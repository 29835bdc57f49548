// One ball through a 3-second flight (150 physics steps) past 40 static colliders and through 10
// triggers, once through the engine (scene objects, colliders, callbacks) and once through bare
// Bullet with the same shapes. The engine's cost should stay within 1.5 times Bullet's. Also reports
// the heap allocations per flight once warm (the goal is none). Then the hoop net alone, as the game
// hangs it, over the same 150 steps: swinging under a rim that rides up and down with its stand while
// the ball waits far off, and with a ball dropped through it.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include "CountedAllocations.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::Vector3;

constexpr int kSteps = 150;
constexpr float kStep = platform::Time::kFixedDeltaTime;
constexpr float kBallRadius = 0.12f;
constexpr float kBallMass = 0.6f;
const Vector3 kLaunchPosition{0.0f, 1.0f, 0.0f};
const Vector3 kLaunchVelocity{0.0f, 14.7f, 8.0f};  // apex after 1.5 s, back down after 3 s

struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind;
    Vector3 position;
    Vector3 size;  // box: edges; sphere: x radius; capsule: x radius, y height (along y)
    bool trigger;
};

Vector3 FlightAt(float t) {
    return kLaunchPosition + kLaunchVelocity * t + Vector3(0.0f, -4.905f, 0.0f) * t * t;
}

// A floor where the ball lands, 39 obstacles beside the arc, and 10 gates the ball flies through.
std::vector<Shape> Scene() {
    std::vector<Shape> shapes;
    shapes.push_back({Shape::Kind::Box, {0, -0.5f, 12}, {6, 1, 30}, false});
    for (int i = 0; i < 39; ++i) {
        const float t = 3.0f * static_cast<float>(i) / 39.0f;
        const Vector3 p = FlightAt(t) + Vector3(i % 2 == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
        const auto kind = static_cast<Shape::Kind>(i % 3);
        shapes.push_back(
            {kind, p, kind == Shape::Kind::Box ? Vector3(0.6f, 0.6f, 0.6f) : Vector3(0.3f, 0.8f, 0), false});
    }
    for (int i = 0; i < 10; ++i) {
        const float t = 0.2f + 0.26f * static_cast<float>(i);
        shapes.push_back({Shape::Kind::Box, FlightAt(t), {1.0f, 1.0f, 0.05f}, true});
    }
    return shapes;
}

// Counts the callbacks so the engine does the work of delivering them.
class Counter : public platform::Component {
public:
    long long events = 0;
    void OnCollisionEnter(const platform::Collision&) override { ++events; }
    void OnTriggerEnter(platform::Collider&) override { ++events; }
    void OnTriggerStay(platform::Collider&) override { ++events; }
    void OnTriggerExit(platform::Collider&) override { ++events; }
};

void BM_FlightThroughEngine(benchmark::State& state) {
    platform::Engine engine;
    for (const Shape& s : Scene()) {
        platform::GameObject& object = engine.CreateObject("obstacle");
        object.transform().SetPosition(s.position);
        platform::Collider* collider = nullptr;
        switch (s.kind) {
            case Shape::Kind::Box: {
                auto& box = object.AddComponent<platform::BoxCollider>();
                box.SetSize(s.size);
                collider = &box;
                break;
            }
            case Shape::Kind::Sphere: {
                auto& sphere = object.AddComponent<platform::SphereCollider>();
                sphere.SetRadius(s.size.x);
                collider = &sphere;
                break;
            }
            case Shape::Kind::Capsule: {
                auto& capsule = object.AddComponent<platform::CapsuleCollider>();
                capsule.SetRadius(s.size.x);
                capsule.SetHeight(s.size.y);
                collider = &capsule;
                break;
            }
        }
        collider->SetTrigger(s.trigger);
    }
    platform::GameObject& ballObject = engine.CreateObject("ball");
    ballObject.transform().SetPosition(kLaunchPosition);
    ballObject.AddComponent<platform::SphereCollider>().SetRadius(kBallRadius);
    Counter& counter = ballObject.AddComponent<Counter>();
    platform::Rigidbody& ball = ballObject.AddComponent<platform::Rigidbody>();
    ball.SetMass(kBallMass);
    ball.SetInterpolation(true);

    auto flight = [&] {
        ballObject.transform().SetPosition(kLaunchPosition);
        ball.SetVelocity(kLaunchVelocity);
        ball.SetAngularVelocity(Vector3(0.0f));
        for (int i = 0; i < kSteps; ++i) engine.Frame(kStep);
    };
    flight();  // warm up: bodies built, buffers grown
    long long allocations = 0;
    long long flights = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        flight();
        allocations += bench::Allocations() - before;
        ++flights;
    }
    state.counters["allocs_per_flight"] = static_cast<double>(allocations) / static_cast<double>(flights);
    state.counters["callbacks_per_flight"] =
        static_cast<double>(counter.events) / static_cast<double>(flights + 1);
}
BENCHMARK(BM_FlightThroughEngine)->Unit(benchmark::kMicrosecond);

void BM_FlightThroughBareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Configured as the engine configures its world, so the difference is the engine's own work.
    world.setForceUpdateAllAabbs(false);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Shape& s : Scene()) {
        switch (s.kind) {
            case Shape::Kind::Box:
                shapes.push_back(
                    std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
                break;
            case Shape::Kind::Sphere:
                shapes.push_back(std::make_unique<btSphereShape>(s.size.x));
                break;
            case Shape::Kind::Capsule:
                shapes.push_back(std::make_unique<btCapsuleShape>(s.size.x, s.size.y - 2.0f * s.size.x));
                break;
        }
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        if (s.trigger) {
            bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        world.addRigidBody(bodies.back().get());
    }
    btSphereShape ballShape(kBallRadius);
    btVector3 inertia;
    ballShape.calculateLocalInertia(kBallMass, inertia);
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(kBallMass, nullptr, &ballShape, inertia));
    ball.setCcdMotionThreshold(kBallRadius * 0.5f);
    ball.setCcdSweptSphereRadius(kBallRadius * 0.9f);
    world.addRigidBody(&ball);

    auto flight = [&] {
        btTransform start = btTransform::getIdentity();
        start.setOrigin(btVector3(kLaunchPosition.x, kLaunchPosition.y, kLaunchPosition.z));
        ball.setWorldTransform(start);
        ball.setInterpolationWorldTransform(start);
        ball.setLinearVelocity(btVector3(kLaunchVelocity.x, kLaunchVelocity.y, kLaunchVelocity.z));
        ball.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        ball.activate(true);
        for (int i = 0; i < kSteps; ++i) world.stepSimulation(kStep, 0, kStep);
    };
    flight();
    for (auto _ : state) flight();
    benchmark::DoNotOptimize(ball.getWorldTransform());
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeRigidBody(&ball);
}
BENCHMARK(BM_FlightThroughBareBullet)->Unit(benchmark::kMicrosecond);

// The shipped net: a 0.3 m rim, 5 rings of 12 down 0.45 m.
struct NetScene {
    platform::Engine engine;
    platform::GameObject& rim = engine.CreateObject("rim");
    platform::Cloth& net = rim.AddComponent<platform::Cloth>();
    platform::GameObject& ball = engine.CreateObject("ball");

    NetScene() {
        rim.transform().SetPosition({0.0f, 3.0f, 0.0f});
        net.SetLayout(
            {.rimRadius = 0.3f, .bottomRadius = 0.18f, .length = 0.45f, .rings = 5, .segments = 12});
        ball.transform().SetPosition({0.0f, 3.0f, -10.0f});
        auto& sphere = ball.AddComponent<platform::SphereCollider>();
        sphere.SetRadius(kBallRadius);
        net.SetSphereColliders({{&sphere, {}}});
    }
};

void BM_NetUnderAMovingRim(benchmark::State& state) {
    NetScene scene;
    int step = 0;
    auto flight = [&] {
        for (int i = 0; i < kSteps; ++i, ++step) {
            const float t = static_cast<float>(step) * kStep;
            scene.rim.transform().SetPosition({0.0f, 3.0f + 0.5f * std::sin(1.5f * t), 0.0f});
            scene.engine.Frame(kStep);
        }
    };
    flight();
    for (auto _ : state) flight();
    benchmark::DoNotOptimize(scene.net.particles().back());
}
BENCHMARK(BM_NetUnderAMovingRim)->Unit(benchmark::kMicrosecond);

void BM_NetWithABallThrough(benchmark::State& state) {
    NetScene scene;
    auto flight = [&] {
        for (int i = 0; i < kSteps; ++i) {
            // Down through the rim at 5 m/s, a little off centre, then far off while the net settles.
            const Vector3 at = i <= 40 ? Vector3(0.05f, 4.0f - 0.1f * static_cast<float>(i), 0.02f)
                                       : Vector3(0.0f, 3.0f, -10.0f);
            scene.ball.transform().SetPosition(at);
            scene.engine.Frame(kStep);
        }
    };
    flight();
    for (auto _ : state) flight();
    benchmark::DoNotOptimize(scene.net.particles().back());
}
BENCHMARK(BM_NetWithABallThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
