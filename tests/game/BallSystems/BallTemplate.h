#pragma once

#include <memory>

#include "game/BallSystems/Ball.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace VALMOR::BallSystems::test {

// The ball template as the game's content lays it out, without the close-call and money parts: the
// root tagged "Ball" with the main collider, a kinematic body and the Ball; the core tagged
// "BallCore"; the two fire effects switched off.
inline platform::Template MakeBallTemplate() {
    return platform::Template("TestBall", [](platform::Engine& engine) -> platform::GameObject& {
        platform::GameObject& root = engine.CreateObject("Ball");
        root.SetTag("Ball");
        auto& main = root.AddComponent<platform::SphereCollider>();
        main.SetRadius(0.12f);
        auto& body = root.AddComponent<platform::Rigidbody>();
        body.SetMass(0.6f);
        body.SetKinematic(true);
        auto& renderer = root.AddComponent<platform::Renderer>(std::make_shared<platform::Material>("Ball"));

        platform::GameObject& core = engine.CreateObject("BallCore", &root.transform());
        core.SetTag("BallCore");
        auto& coreVolume = core.AddComponent<platform::SphereCollider>();
        coreVolume.SetRadius(0.06f);
        coreVolume.SetTrigger(true);

        auto effect = [&](const char* name) -> platform::ParticleSystem& {
            platform::GameObject& object = engine.CreateObject(name, &root.transform());
            object.SetActive(false);
            auto& particles = object.AddComponent<platform::ParticleSystem>();
            particles.loop = true;
            return particles;
        };
        auto& ball = root.AddComponent<Ball>();
        ball.rb = body;
        ball.mainSphereCollider = main;
        ball.ballRenderer = renderer;
        ball.fireTrail = effect("FireTrail");
        ball.fireUpwards = effect("FireUpwards");
        return root;
    });
}

}  // namespace VALMOR::BallSystems::test
