#include "content/PlayerTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/CharacterLooks.h"
#include "content/PieceLayout.h"
#include "content/ShapeKit.h"
#include "content/TemplateNames.h"
#include "content/ThrowerAnimations.h"
#include "game/BallSystems/BallManager.h"
#include "game/LevelServices/TrajectoryRenderer.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/PlayerVisual.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "game/WinLoseAnimationTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/animation/RigJointFollower.h"
#include "platform/animation/RigPoser.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

namespace content {

namespace {

using platform::Color;
using platform::Vector3;

constexpr Color kShortsColor{0.14f, 0.2f, 0.4f, 1.0f};
constexpr Color kShoeColor{0.95f, 0.95f, 0.95f, 1.0f};

// Extra speed at full power by the distance to the aim point: every power from 0.5 to 1 reaches its
// target point with a few per cent to spare, for releases between 2.3 and 3.2 m above the column top.
platform::Curve ExtraSpeedOverDistance() {
    return platform::Curve({{3.0f, 0.3f, 0.6f, 0.6f},
                            {4.0f, 1.0f, 0.7f, 0.7f},
                            {5.0f, 1.7f, 0.7f, 0.7f},
                            {6.0f, 2.4f, 0.7f, 0.7f},
                            {7.0f, 3.1f, 0.8f, 0.8f},
                            {8.0f, 4.0f, 0.95f, 0.95f},
                            {9.0f, 5.0f, 0.95f, 0.95f},
                            {10.0f, 5.9f, 0.9f, 0.9f},
                            {11.0f, 6.8f, 0.9f, 0.9f}});
}

// The swing follows the power from the wind-up's start to the full draw, past the weakest throw.
platform::Curve SwingOverPower() {
    return platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// The preview: a white line in a dark rim, which reads on every level's light sky and on the dark
// pieces in front of it alike; it thins out a little toward the ring.
constexpr Color kPreviewColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPreviewOutline{0.1f, 0.14f, 0.26f, 1.0f};
constexpr float kPreviewWidth = 0.09f;
constexpr float kPreviewOutlineWidth = 0.025f;
constexpr float kPreviewStartAlpha = 1.0f;
constexpr float kPreviewEndAlpha = 0.7f;
// Opacity of the whole line while the power is below the least that throws.
constexpr float kFaintPreview = 0.2f;

// A release below `minimumPower` does not throw: the line is faint up to it and full from it on.
platform::Curve PreviewAlphaOverPower(float minimumPower) {
    return platform::Curve({{0.0f, kFaintPreview, 0.0f, 0.0f},
                            {minimumPower, kFaintPreview, 0.0f, 0.0f},
                            {minimumPower, 1.0f, 0.0f, 0.0f},
                            {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Each limb wears one of the torso's slots: sleeves of the uniform, shorts, bare skin.
struct BodyPart {
    const char* joint;
    float radius;
    std::size_t slot;
};

constexpr BodyPart kLimbs[] = {
    {"Pelvis", 0.16f, CharacterLooks::kShortsSlot},
    {"LeftShoulder", 0.07f, CharacterLooks::kUniformSlot},
    {"RightShoulder", 0.07f, CharacterLooks::kUniformSlot},
    {"LeftElbow", 0.06f, CharacterLooks::kSkinSlot},
    {"RightElbow", 0.06f, CharacterLooks::kSkinSlot},
    {"LeftHip", 0.09f, CharacterLooks::kShortsSlot},
    {"RightHip", 0.09f, CharacterLooks::kShortsSlot},
    {"LeftKnee", 0.075f, CharacterLooks::kSkinSlot},
    {"RightKnee", 0.075f, CharacterLooks::kSkinSlot},
};

platform::RigJointFollower& Follow(platform::GameObject& object, platform::RigPoser& poser, const char* joint,
                                   float alongBone) {
    auto& follower = object.AddComponent<platform::RigJointFollower>();
    follower.poser = poser;
    follower.joint = joint;
    follower.alongBone = alongBone;
    return follower;
}

float BoneLength(const platform::CharacterRig& rig, const char* joint) {
    return glm::length(rig.joints()[static_cast<std::size_t>(rig.FindJoint(joint))].boneEnd);
}

}  // namespace

platform::GameObject& BuildPlayer(platform::Engine& engine, ShapeKit& kit,
                                  const std::shared_ptr<const platform::MaterialLibrary>& looks) {
    platform::GameObject& root = engine.CreateObject(TemplateNames::kPlayer);
    auto& player = root.AddComponent<VALMOR::PlayerSystems::Player>();
    auto& thrower = root.AddComponent<VALMOR::PlayerSystems::PlayerThrow>();
    auto& movement = root.AddComponent<VALMOR::PlayerSystems::PlayerMovement>();
    auto& animations = root.AddComponent<VALMOR::PlayerSystems::PlayerAnimations>();
    auto& visual = root.AddComponent<VALMOR::PlayerSystems::PlayerVisual>();
    auto& skin = root.AddComponent<VALMOR::PlayerSystems::CharacterSkin>();
    auto& balls = root.AddComponent<VALMOR::BallSystems::BallManager>();
    auto& result = root.AddComponent<VALMOR::WinLoseAnimationTrigger>();
    // The character stands on a column top (y = 0); its shadow fades as it jumps.
    auto& shadow = root.AddComponent<platform::BlobShadow>();
    shadow.radius = 0.45f;
    shadow.fadeHeight = 2.5f;

    // The model is drawn from the rig: the animator poses it, one shape follows each joint.
    platform::GameObject& model = engine.CreateObject("Model", &root.transform());
    model.transform().SetLocalScale(Vector3(PieceLayout::kPlayerScale));
    auto& animator = model.AddComponent<platform::Animator>(ThrowerAnimations::CreateController());
    auto& events = model.AddComponent<VALMOR::PlayerSystems::PlayerAnimationEventsHandler>();
    const std::shared_ptr<const platform::CharacterRig> rig = ThrowerAnimations::CreateRig();
    auto& poser = model.AddComponent<platform::RigPoser>(rig);

    // The torso carries the skin's slots (CharacterLooks); every other part of the body wears one.
    platform::GameObject& torso = engine.CreateObject("Torso", &model.transform());
    Follow(torso, poser, "Spine", 0.5f);
    const float torsoLength = BoneLength(*rig, "Spine");
    auto& torsoLook = torso.AddComponent<platform::Renderer>(
        std::make_shared<const platform::Mesh>(CharacterLooks::TorsoMesh(0.19f, torsoLength + 0.2f)),
        CharacterLooks::TorsoSlots(*looks, kShortsColor));
    platform::GameObject& head = engine.CreateObject("Head", &model.transform());
    Follow(head, poser, "Head", 0.5f);
    kit.Draw(head, platform::SphereShape{0.14f, 20, 10}, Color::White())
        .DrawWithSlotOf(torsoLook, CharacterLooks::kSkinSlot);
    platform::GameObject& headWear = engine.CreateObject("HeadWear", &head.transform());
    headWear.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});

    for (const BodyPart& part : kLimbs) {
        platform::GameObject& limb = engine.CreateObject(part.joint, &model.transform());
        Follow(limb, poser, part.joint, 0.5f);
        const float length = BoneLength(*rig, part.joint);
        kit.Draw(limb, platform::CapsuleShape{part.radius, length + 2.0f * part.radius, 12, 3},
                 Color::White())
            .DrawWithSlotOf(torsoLook, part.slot);
    }
    for (const char* foot : {"LeftKnee", "RightKnee"}) {
        platform::GameObject& shoe = engine.CreateObject(std::string(foot) + "Shoe", &model.transform());
        Follow(shoe, poser, foot, 1.0f);
        kit.Add(engine, shoe, "Look", platform::BoxShape{{0.12f, 0.08f, 0.24f}}, kShoeColor,
                {0.0f, 0.0f, 0.06f});
    }

    // The ball sits in the right hand, at the end of the forearm.
    platform::GameObject& holder = engine.CreateObject("BallHolder", &model.transform());
    Follow(holder, poser, "RightElbow", 1.0f);
    platform::GameObject& ballPlace = engine.CreateObject("BallPlace", &holder.transform());
    ballPlace.transform().SetLocalPosition(
        {0.0f, -PieceLayout::kBallRadius / PieceLayout::kPlayerScale, 0.0f});
    ballPlace.transform().SetLocalScale(Vector3(1.0f / PieceLayout::kPlayerScale));

    platform::GameObject& previewObject = engine.CreateObject("Trajectory", &root.transform());
    auto& line = previewObject.AddComponent<platform::LineRenderer>();
    line.width = kPreviewWidth;
    line.outlineWidth = kPreviewOutlineWidth;
    line.outlineColor = kPreviewOutline;
    platform::Gradient look;
    const platform::Gradient::ColorKey colors[] = {{kPreviewColor, 0.0f}, {kPreviewColor, 1.0f}};
    const platform::Gradient::AlphaKey alphas[] = {{kPreviewStartAlpha, 0.0f}, {kPreviewEndAlpha, 1.0f}};
    look.SetKeys(colors, alphas);
    line.SetColorGradient(look);
    auto& preview = previewObject.AddComponent<VALMOR::LevelServices::TrajectoryRenderer>();
    preview.lineRenderer1 = line;

    player.characterSkin = skin;
    player.playerVisual = visual;
    player.playerAnimations = animations;
    player.playerMovement = movement;
    player.playerThrow = thrower;
    player.ballManager = balls;
    balls.player = player;
    result.playerAnimations = animations;
    thrower.player = player;
    thrower.trajectoryRenderer = preview;
    thrower.extraSpeedOverDistanceKoef = ExtraSpeedOverDistance();
    thrower.throwToVisualSwing = SwingOverPower();
    thrower.throwToTrajectoryAlpha = PreviewAlphaOverPower(thrower.minimumThrowPower);
    movement.player = player;
    animations.animator = animator;
    animations.animationEventsHandler = events;
    visual.ballHolder = ballPlace;
    skin.characterRenderer = torsoLook;
    skin.headWearHolder = headWear;
    skin.materialLibrary = looks;
    return root;
}

}  // namespace content
