/*
 * Builds a small engine world in which a single ball can be tested without a ball manager. The
 * constructor sets up the clock, the sound player and the main camera, which MakeBall then wires
 * into each ball it makes. Tests advance the world through Frames and read the results back from
 * the recording audio and haptics backends or from the live scene objects. The balls point at
 * parts of the rig, so the rig has to outlive their use.
 */
#pragma once

#include <string>
#include <vector>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCloseCallTrigger.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/Sound/TestSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHapticsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneGraph.h"
#include "platform/time/DeviceClock.h"

namespace VALMOR::BallSystems::test {

constexpr float kBallRadius = 0.12f;
constexpr float kCoreRadius = 0.06f;
// Reaches 0.28 m beyond the surface of the 0.12 m ball.
constexpr float kCloseCallRadius = 0.4f;
constexpr float kBallMass = 0.6f;

// The parts of one ball, built as the ball template lays them out.
struct BallParts {
    // Plain pointers to objects that live in the rig's engine; they own nothing and dangle once
    // the object or the rig is gone.
    platform::GameObject* root = nullptr;
    Ball* ball = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::SphereCollider* core = nullptr;
    BallCloseCallTrigger* closeCall = nullptr;
    platform::ParticleSystem* fireTrail = nullptr;
    platform::ParticleSystem* fireUpwards = nullptr;
    platform::Renderer* renderer = nullptr;
};

// An engine with a sound player, a main camera looking along +z, a driven wall clock and a
// close-call effect template; makes balls laid out like the ball template. Frames advance the
// clock as the headless loop does.
class BallRig {
public:
    BallRig() {
        // Starting from a fixed epoch, the wall clock moves only by what Frames adds, so results
        // do not depend on when the test runs.
        engine.clock().Drive(platform::DeviceClock::kFixedStepEpoch);
        platform::GameObject& soundObject = engine.CreateObject("SoundsPlayer");
        auto& source = soundObject.AddComponent<platform::AudioSource>();
        {
            // The braces end the batch right after the wiring, so the audio source and the test
            // sounds are in place before it closes.
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            sounds = &soundObject.AddComponent<Sound::SoundsPlayer>();
            sounds->audioSource = source;
            Sound::SetTestSounds(*sounds);
        }
        platform::GameObject& cameraObject = engine.CreateObject("MainCamera");
        // With no rotation set, a ball at (0, 2, 0) is 10 m ahead of the camera and 1 m below it.
        cameraObject.transform().SetPosition({0.0f, 3.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->isMainCamera = true;
    }

    // Held (kinematic) at `position`; with `dynamic` already flying under gravity.
    BallParts MakeBall(const platform::Vector3& position, bool dynamic = false) {
        BallParts parts;
        // Stays open until the function returns, so the whole ball, with its children and
        // references, is assembled within one batch.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::GameObject& root = engine.CreateObject("Ball");
        root.SetTag("Ball");
        root.transform().SetPosition(position);
        auto& main = root.AddComponent<platform::SphereCollider>();
        main.SetRadius(kBallRadius);
        parts.body = &root.AddComponent<platform::Rigidbody>();
        parts.body->SetMass(kBallMass);
        parts.body->SetKinematic(!dynamic);
        parts.renderer = &root.AddComponent<platform::Renderer>(std::make_shared<platform::Material>("Ball"));

        platform::GameObject& core = engine.CreateObject("BallCore", &root.transform());
        core.SetTag("BallCore");
        parts.core = &core.AddComponent<platform::SphereCollider>();
        parts.core->SetRadius(kCoreRadius);
        // A trigger reports overlaps without pushing anything; only the main collider gives the
        // ball a solid surface.
        parts.core->SetTrigger(true);

        platform::GameObject& trail = engine.CreateObject("FireTrail", &root.transform());
        // Switched off before the particle system is added, so the component is not on an active
        // object even for a moment.
        trail.SetActive(false);
        parts.fireTrail = &trail.AddComponent<platform::ParticleSystem>();
        parts.fireTrail->loop = true;
        platform::GameObject& upwards = engine.CreateObject("FireUpwards", &root.transform());
        upwards.SetActive(false);
        parts.fireUpwards = &upwards.AddComponent<platform::ParticleSystem>();
        parts.fireUpwards->loop = true;

        parts.ball = &root.AddComponent<Ball>();
        parts.ball->rb = parts.body;
        parts.ball->mainSphereCollider = main;
        parts.ball->ballRenderer = parts.renderer;
        parts.ball->fireTrail = parts.fireTrail;
        parts.ball->fireUpwards = parts.fireUpwards;
        // The same player that the constructor set up, so the ball's sounds end up in Plays.
        parts.ball->Construct(sounds);

        platform::GameObject& closeCall = engine.CreateObject("CloseCall", &root.transform());
        auto& volume = closeCall.AddComponent<platform::SphereCollider>();
        volume.SetRadius(kCloseCallRadius);
        volume.SetTrigger(true);
        parts.closeCall = &closeCall.AddComponent<BallCloseCallTrigger>();
        parts.closeCall->ball = parts.ball;
        // Points at a member of the rig rather than a copy, so a ball must not trigger its effect
        // after the rig is gone.
        parts.closeCall->closeCallParticles = &closeCallEffect;
        parts.closeCall->Construct(camera);
        parts.root = &root;
        return parts;
    }

    void Frames(int count, double seconds = platform::Time::kFixedDeltaTime) {
        for (int i = 0; i < count; ++i) {
            // The clock advances after the frame, so code inside a frame sees the wall time at
            // which that frame began. With the default length, each frame covers one physics step.
            engine.Frame(seconds);
            engine.clock().Advance(seconds);
        }
    }

    const std::vector<platform::RecordingAudioBackend::PlayRecord>& Plays() {
        // Casting to a reference throws std::bad_cast if the engine runs another backend, instead
        // of quietly yielding no records. The result refers to the backend's own list, so take its
        // size first when comparing before and after.
        return dynamic_cast<platform::RecordingAudioBackend&>(engine.audio().backend()).plays();
    }
    std::vector<platform::HapticKind> Pulses() {
        std::vector<platform::HapticKind> kinds;
        for (const auto& p :
             dynamic_cast<platform::RecordingHapticsBackend&>(engine.haptics().backend()).pulses())
            kinds.push_back(p.kind);
        return kinds;
    }
    // The close-call effects alive, by their world positions.
    std::vector<platform::Vector3> Effects() {
        std::vector<platform::Vector3> at;
        // Matches by the name the template below gives its objects, so the two strings must stay
        // equal. Effects already marked for destruction are left out.
        for (const auto& object : engine.objects().objects())
            if (object->name() == "CloseCallEffect" && !object->IsPendingDestroy())
                at.push_back(object->transform().position());
        return at;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    platform::Engine engine;
    Sound::SoundsPlayer* sounds = nullptr;
    platform::Camera* camera = nullptr;
    platform::Template closeCallEffect{"CloseCallEffect", [](platform::Engine& e) -> platform::GameObject& {
                                           platform::GameObject& o = e.CreateObject("CloseCallEffect");
                                           auto& particles = o.AddComponent<platform::ParticleSystem>();
                                           particles.playOnAwake = true;
                                           // The effect removes itself when its particles finish,
                                           // so Effects counts only those still running.
                                           particles.destroyWhenDone = true;
                                           return o;
                                       }};
};

}  // namespace VALMOR::BallSystems::test
