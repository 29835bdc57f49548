#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::Obstacles::testing {

// A bare engine with real physics, no gravity, for balls flying straight through obstacle volumes.
// Frames advance real time by `step` seconds each (one fixed step per frame at the default step and
// time scale 1); `realTime` sums them.
class ObstacleRig {
public:
    static constexpr float kBallRadius = 0.12f;

    ObstacleRig() { engine.physics().SetGravity(platform::Vector3(0.0f)); }

    void Frames(int count, double step = platform::Time::kFixedDeltaTime) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(step);
            realTime += step;
        }
    }

    // A dynamic ball at `position` moving at `velocity`, tagged as a live ball unless told otherwise.
    platform::Rigidbody& MakeBall(const platform::Vector3& position, const platform::Vector3& velocity,
                                  const std::string& tag = "Ball", float mass = 0.6f) {
        platform::Rigidbody* body = nullptr;
        {
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            platform::GameObject& ball = engine.CreateObject("Ball");
            ball.SetTag(tag);
            ball.transform().SetPosition(position);
            ball.AddComponent<platform::SphereCollider>().SetRadius(kBallRadius);
            body = &ball.AddComponent<platform::Rigidbody>();
            body->SetMass(mass);
            body->SetUseGravity(false);
        }
        // Only a body that has joined the simulation keeps a velocity.
        body->SetVelocity(velocity);
        return *body;
    }

    // A trigger volume on a new object; components the test adds join it in the same batch.
    platform::BoxCollider& MakeVolume(platform::GameObject& object, const platform::Vector3& size) {
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        return box;
    }

    platform::Engine engine;
    double realTime = 0.0;
};

}  // namespace VALMOR::Obstacles::testing
