#include "content/CaptureStage.h"

#include <memory>
#include <string_view>

#include "content/CaptureTimeline.h"
#include "content/PieceLayout.h"
#include "content/RigFollowerHandover.h"
#include "game/AnimationStarter.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Creatives/CharacterRagdoll.h"
#include "game/Creatives/Cr_PlayerBallReset.h"
#include "game/Creatives/Cr_ReleaseTheBall.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/RigJointFollower.h"
#include "platform/animation/RigPoser.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneGraph.h"

namespace content {

namespace {

using platform::Vector3;

// The cue the timeline starts: a layer of its own, so the character's own clips play on untouched.
constexpr const char* kCueTrigger = "Start";
constexpr float kCueSeconds = 0.8f;
constexpr float kCueRelease = 0.3f;
// The drop point sits where a release reaches the ring's centre after this long.
constexpr float kDropFlightSeconds = 0.45f;
// The release of the drop helper, normalised by its throw.
constexpr Vector3 kReleaseVelocity{-1.0f, -1.0f, 0.5f};
constexpr float kReleaseSpeed = 4.0f;

// The character's controller with a second layer that waits, and on the trigger "Start" plays a cue
// raising the "ReleaseBall" event.
std::shared_ptr<const platform::AnimatorController> WithReleaseCue(const platform::AnimatorController& own) {
    auto controller = std::make_shared<platform::AnimatorController>(own);
    controller->AddClip(platform::AnimationClip("CueWait", 1.0f, true));
    controller->AddClip(platform::AnimationClip("ReleaseCue", kCueSeconds, false,
                                                {{kCueRelease, "AtCreativeEvent", "ReleaseBall"}}));
    controller->AddParameter(kCueTrigger, platform::AnimatorController::ParameterType::Trigger);
    const int layer = controller->AddLayer("Capture");
    controller->AddState(layer, {.name = "Wait", .clip = "CueWait"});
    controller->AddState(layer, {.name = "Release", .clip = "ReleaseCue"});
    controller->AddTransition(layer, {.to = "Release", .conditions = {{.parameter = kCueTrigger}}});
    controller->AddTransition(layer, {.from = "Release", .to = "Wait", .exitTime = 1.0f});
    return controller;
}

// The drawn parts of the character's template that make up the limp body, with their thickness in
// the model's units; the shoes sit at the ends of the shins.
struct BodyPart {
    std::string_view object;
    float radius;
};
constexpr BodyPart kBodyParts[] = {
    {"Torso", 0.19f},         {"Head", 0.14f},      {"Pelvis", 0.16f},     {"LeftShoulder", 0.07f},
    {"RightShoulder", 0.07f}, {"LeftElbow", 0.06f}, {"RightElbow", 0.06f}, {"LeftHip", 0.09f},
    {"RightHip", 0.09f},      {"LeftKnee", 0.075f}, {"RightKnee", 0.075f}, {"LeftKneeShoe", 0.06f},
    {"RightKneeShoe", 0.06f},
};
// Colliders a little slimmer and shorter than the drawn parts, so that neighbours barely touch and a
// limp body settles instead of pushing itself apart.
constexpr float kColliderRadius = 0.8f;
constexpr float kColliderLength = 0.9f;
constexpr float kPartMass = 5.0f;
// Rough and damped, so that a body falling on its column top comes to rest there.
constexpr float kPartFriction = 1.0f;
constexpr float kPartDrag = 0.5f;
constexpr float kPartAngularDrag = 2.0f;

const BodyPart* FindBodyPart(std::string_view object) {
    for (const BodyPart& part : kBodyParts) {
        if (part.object == object) return &part;
    }
    return nullptr;
}

// A capsule along the bone and a body, kinematic until the ragdoll lets go, on every body part the rig
// poses. Colliders do not scale with the model, so they are sized in world units.
void AddBodyParts(platform::GameObject& model, const platform::RigPoser& poser) {
    const float scale = PieceLayout::kPlayerScale;
    for (platform::RigJointFollower* follower : model.GetComponentsInChildren<platform::RigJointFollower>()) {
        const BodyPart* part = FindBodyPart(follower->gameObject().name());
        if (!part) continue;
        const int joint = poser.rig()->FindJoint(follower->joint);
        if (joint < 0) continue;
        // A part at the bone's end (a shoe) is a ball; the others span their bone.
        const float bone = follower->alongBone < 1.0f
                               ? glm::length(poser.rig()->joints()[static_cast<std::size_t>(joint)].boneEnd)
                               : 0.0f;
        platform::GameObject& object = follower->gameObject();
        auto& collider = object.AddComponent<platform::CapsuleCollider>();
        collider.SetDirection(1);
        collider.SetRadius(part->radius * kColliderRadius * scale);
        collider.SetHeight(bone * kColliderLength * scale);
        collider.SetFriction(kPartFriction);
        auto& body = object.AddComponent<platform::Rigidbody>();
        body.SetMass(kPartMass);
        body.SetDrag(kPartDrag);
        body.SetAngularDrag(kPartAngularDrag);
        body.SetKinematic(true);
        auto& handover = object.AddComponent<RigFollowerHandover>();
        handover.follower = *follower;
        handover.body = body;
    }
}

}  // namespace

void CaptureStage::Construct(platform::Scope& container,
                             const VALMOR::Core::ConfigAssets::SO_GameSettings& gameSettings,
                             VALMOR::LevelServices::TargetingSystem& targetingSystem,
                             VALMOR::PlayerSystems::UserInput& userInput) {
    container_ = &container;
    gameSettings_ = &gameSettings;
    targeting_ = targetingSystem;
    input_ = userInput;
}

void CaptureStage::Start() {
    const auto& stands = gameSettings_->StandPrefabsHolder->StandsDictionary;
    if (!gameSettings_->PlayerPrefab || !gameSettings_->BallPrefab || stands.empty()) {
        platform::Log::Error("CaptureStage: the game settings name no player, ball or stand");
        return;
    }
    const Vector3 standAt{0.0f, 0.0f, distance};
    if (columnTemplate) {
        container_->Instantiate(*columnTemplate, Vector3(0.0f), platform::math::Identity());
        container_->Instantiate(*columnTemplate, standAt, platform::math::Identity());
    }
    AddFloor();
    platform::GameObject& standObject =
        container_->Instantiate(*stands.begin()->second, standAt, platform::math::Identity());
    auto* stand = standObject.GetComponent<VALMOR::StandSystems::Stand>();
    platform::GameObject& playerObject =
        container_->Instantiate(*gameSettings_->PlayerPrefab, Vector3(0.0f), platform::math::Identity());
    auto* player = playerObject.GetComponent<VALMOR::PlayerSystems::Player>();
    auto* animator = playerObject.GetComponentInChildren<platform::Animator>();
    auto* relay = playerObject.GetComponentInChildren<VALMOR::PlayerSystems::PlayerAnimationEventsHandler>();
    auto* poser = playerObject.GetComponentInChildren<platform::RigPoser>();
    if (!stand || !player || !animator || !relay || !poser || !poser->rig()) {
        platform::Log::Error(
            "CaptureStage: the stand or the player template lacks a part the recording needs");
        return;
    }
    targeting_->SetTarget(stand->GetTargetTransform());
    VALMOR::StandSystems::Ring& ring = stand->Ring();
    // The net follows whichever ball is in the air.
    player->BallManager().OnBallWasThrown.Subscribe(this, [&ring](VALMOR::BallSystems::Ball& ball) {
        if (ball.MainSphereCollider()) ring.SetBallColliderForCloth(*ball.MainSphereCollider());
    });
    animator->SetController(WithReleaseCue(*animator->controller()));

    // Where a release flies into the ring from above, behind and to the right.
    const Vector3 gravity = engine().physics().gravity();
    const float t = kDropFlightSeconds;
    const Vector3 dropAt = ring.transform().position() -
                           (glm::normalize(kReleaseVelocity) * kReleaseSpeed * t + 0.5f * gravity * t * t);

    platform::GameObject& model = animator->gameObject();
    platform::SceneGraph::ConstructionBatch batch(engine().objects());
    AddBodyParts(model, *poser);
    // Made before any ball is in the hand, so the body parts are all it collects.
    auto& ragdoll = model.AddComponent<VALMOR::Creatives::CharacterRagdoll>();
    ragdoll.animator = *animator;
    auto& cue = model.AddComponent<VALMOR::AnimationStarter>();
    cue.animator = *animator;
    cue.TriggerName = kCueTrigger;
    playerObject.AddComponent<VALMOR::Creatives::Cr_PlayerBallReset>().player = *player;

    platform::GameObject& drop = engine().CreateObject("DropPoint");
    drop.transform().SetPosition(dropAt);
    auto& release = drop.AddComponent<VALMOR::Creatives::Cr_ReleaseTheBall>();
    release.playerAnimationEventsHandler = *relay;
    release.ring = ring;

    auto& timeline = gameObject().AddComponent<CaptureTimeline>();
    timeline.player = *player;
    timeline.userInput = input_;
    timeline.releaseCue = cue;
    timeline.release = release;
    timeline.ragdoll = ragdoll;
    timeline.container = container_;
    timeline.ballTemplate = gameSettings_->BallPrefab;
    player->StartNewThrow(true);
}

// The column top the limp body lands on: columns are drawn, not solid.
void CaptureStage::AddFloor() {
    platform::GameObject& floor = engine().CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.1f, 0.0f});
    const float width = 2.0f * PieceLayout::kColumnRadius;
    auto& top = floor.AddComponent<platform::BoxCollider>();
    top.SetSize({width, 0.2f, width});
    top.SetFriction(kPartFriction);
}

}  // namespace content
