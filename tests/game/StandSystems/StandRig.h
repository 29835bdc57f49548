/*
 * Builds a complete simple stand in code, so tests can run the ring, hoop, net and core trigger
 * together without a template. MakeStand creates the object tree, adds the components and links
 * them through their public fields. The core trigger refers to the ring, and the stand refers to
 * the ring, the hoop and its own particles. StandParts hands back plain pointers to objects that
 * the engine holds, so they are of use only while that engine lives.
 */
#pragma once

#include <cmath>
#include <numbers>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallCoreTrigger.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/StandSimple.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::StandSystems::test {

// Rim: a horizontal circle of capsules around the ring's origin; the core trigger fills its opening.
constexpr float kRimRadius = 0.3f;
constexpr float kRimTube = 0.02f;
constexpr int kRimPieces = 16;
// The square's corners are 0.15 * 1.414 = 0.212 from the middle, inside the 0.28 left free by the
// rim's tube, so the trigger does not reach the rim.
constexpr float kCoreHalfWidth = 0.15f;
constexpr float kCoreThickness = 0.05f;

// The parts of one simple stand, laid out as a stand template has them.
struct StandParts {
    platform::GameObject* root = nullptr;
    StandSimple* stand = nullptr;
    Hoop* hoop = nullptr;
    platform::GameObject* intact = nullptr;
    Ring* ring = nullptr;
    platform::GameObject* rim = nullptr;
    platform::Cloth* net = nullptr;
    BallSystems::BallCoreTrigger* core = nullptr;
    platform::ParticleSystem* shotParticles = nullptr;
    // Null when MakeStand is told to leave out the ring's clear-shot particles.
    platform::ParticleSystem* ringClearShotParticles = nullptr;
    platform::ParticleSystem* standClearShotParticles = nullptr;
};

inline platform::ParticleSystem& Particles(platform::Engine& engine, const char* name,
                                           platform::Transform& parent) {
    return engine.CreateObject(name, &parent).AddComponent<platform::ParticleSystem>();
}

// A stand whose ring sits at `ringPos`; the rim is a clear-shot breaker, as rims are authored.
inline StandParts MakeStand(platform::Engine& engine, const platform::Vector3& ringPos,
                            bool ringClearParticles = true) {
    StandParts parts;
    // Stays open until the function returns, so the objects, the components and the links between
    // them are all set up within one batch.
    platform::SceneGraph::ConstructionBatch batch(engine.objects());
    platform::GameObject& root = engine.CreateObject("Stand");
    // The root stands 3 below the ring, which is then placed by world position, so the ring lands
    // on ringPos whatever its parents' offsets.
    root.transform().SetPosition(ringPos - platform::Vector3(0.0f, 3.0f, 0.0f));
    platform::GameObject& hoopObject = engine.CreateObject("Hoop", &root.transform());
    parts.intact = &engine.CreateObject("Intact", &hoopObject.transform());
    platform::GameObject& broken = engine.CreateObject("Broken", &hoopObject.transform());
    broken.SetActive(false);

    platform::GameObject& ringObject = engine.CreateObject("Ring", &parts.intact->transform());
    ringObject.transform().SetPosition(ringPos);
    auto& rimCollider = ringObject.AddComponent<platform::CompoundCollider>();
    for (int i = 0; i < kRimPieces; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimPieces;
        // The tangent of the circle at this angle, along which the capsule lies.
        const platform::Vector3 along{-std::sin(angle), 0.0f, std::cos(angle)};
        // The distance between neighbouring capsule centres: 0.6 * sin(pi / 16) is about 0.117.
        // Adding the tube's diameter for the rounded ends makes each capsule about 0.157 long, so
        // neighbours meet without a gap.
        const float chord = 2.0f * kRimRadius * std::sin(std::numbers::pi_v<float> / kRimPieces);
        rimCollider.AddCapsule(kRimRadius * platform::Vector3(std::cos(angle), 0.0f, std::sin(angle)),
                               platform::math::LookRotation(along), kRimTube, chord + 2.0f * kRimTube, 2);
    }
    ringObject.AddComponent<BallSystems::BallCollisionBehaviour>().IsClearShotBreaker = true;
    // The wiggle turns this child, while the rim's collider sits on the ring object above it, so
    // the collision shape stays put when the rim tilts.
    parts.rim = &engine.CreateObject("RimWiggle", &ringObject.transform());
    parts.net = &engine.CreateObject("Net", &ringObject.transform()).AddComponent<platform::Cloth>();
    parts.shotParticles = &Particles(engine, "ShotParticles", ringObject.transform());
    if (ringClearParticles)
        parts.ringClearShotParticles = &Particles(engine, "ClearShotParticles", ringObject.transform());
    parts.ring = &ringObject.AddComponent<Ring>();
    parts.ring->shotParticles = parts.shotParticles;
    parts.ring->clearShotParticles = parts.ringClearShotParticles;
    parts.ring->cloth = parts.net;
    parts.ring->ringWiggleTransform = parts.rim;

    platform::GameObject& coreObject = engine.CreateObject("BallCoreTrigger", &ringObject.transform());
    auto& coreVolume = coreObject.AddComponent<platform::BoxCollider>();
    coreVolume.SetSize({2.0f * kCoreHalfWidth, kCoreThickness, 2.0f * kCoreHalfWidth});
    // As a trigger the box reports a ball without stopping it; a solid one would block the
    // opening.
    coreVolume.SetTrigger(true);
    parts.core = &coreObject.AddComponent<BallSystems::BallCoreTrigger>();
    parts.core->ring = parts.ring;

    platform::GameObject& target = engine.CreateObject("Target", &ringObject.transform());
    // Placed under the root, not the ring, so these particles stay active when the break-up
    // switches off the intact group.
    parts.standClearShotParticles = &Particles(engine, "StandClearShotParticles", root.transform());

    parts.hoop = &hoopObject.AddComponent<Hoop>();
    // The ring, net, core trigger and target are nested in this group, so switching it off takes
    // them all out together.
    parts.hoop->turnOffWhenBreaking = {parts.intact};
    parts.hoop->turnOnWhenBreaking = {&broken};
    parts.hoop->collidersToDisable = {&rimCollider};

    parts.stand = &root.AddComponent<StandSimple>();
    parts.stand->target = target;
    parts.stand->ring = parts.ring;
    parts.stand->clearShotParticles = parts.standClearShotParticles;
    parts.stand->hoop = parts.hoop;
    parts.root = &root;
    return parts;
}

}  // namespace VALMOR::StandSystems::test
