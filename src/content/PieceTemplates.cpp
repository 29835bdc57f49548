#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/BackgroundTemplates.h"
#include "content/CharacterLooks.h"
#include "content/EffectLooks.h"
#include "content/PieceLayout.h"
#include "content/PlayerTemplate.h"
#include "content/ShapeKit.h"
#include "content/ShopTemplates.h"
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCloseCallTrigger.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallCoreTrigger.h"
#include "game/Money/MoneyParticlesSpawnInvoker.h"
#include "game/Shop/BallLookWearer.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/StandSimple.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ClothNetLines.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace content {

namespace {

using platform::Color;
using platform::Vector3;
namespace math = platform::math;

constexpr Color kColumnColor{0.93f, 0.93f, 0.96f, 1.0f};
constexpr Color kColumnTopColor{0.36f, 0.78f, 0.95f, 1.0f};
constexpr Color kPostColor{0.25f, 0.27f, 0.33f, 1.0f};
constexpr Color kBoardColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBoardMarkColor{0.95f, 0.3f, 0.25f, 1.0f};
constexpr Color kRimColor{0.95f, 0.3f, 0.12f, 1.0f};
constexpr Color kNetColor{0.97f, 0.97f, 0.97f, 0.9f};
constexpr float kNetCordWidth = 0.014f;  // metres
using Kit = std::shared_ptr<ShapeKit>;

// A column: its top at the object's origin (where the player stands), its body reaching far below.
platform::GameObject& BuildColumn(platform::Engine& engine, ShapeKit& kit) {
    platform::GameObject& root = engine.CreateObject(TemplateNames::kColumn);
    const float height = PieceLayout::kColumnDepth;
    kit.Add(engine, root, "Body", platform::CylinderShape{PieceLayout::kColumnRadius, height, 32},
            kColumnColor, {0.0f, -height / 2.0f - 0.02f, 0.0f});  // its top cap under the wider top's
    kit.Add(engine, root, "Top", platform::CylinderShape{PieceLayout::kColumnRadius + 0.05f, 0.1f, 32},
            kColumnTopColor, {0.0f, -0.05f, 0.0f});
    return root;
}

// How each effect looks; the rest of ParticleSystem's look keeps its defaults.
struct ParticleLook {
    float duration;
    int sparkCount;
    float speed;
    Vector3 direction;
    float spread;
    Vector3 gravity;
    float size;
    float endSize;
    Color startColor;
    Color endColor;
    bool worldSpace = false;
    platform::ParticleSystem::Shape shape = platform::ParticleSystem::Shape::Soft;
    platform::ParticleSystem::Blend blend = platform::ParticleSystem::Blend::Additive;
    float spinSpeed = 0.0f;
    float boost = 0.0f;
    float fadeFrom = 0.0f;
};

using Shape = platform::ParticleSystem::Shape;
using Blend = platform::ParticleSystem::Blend;

// The ring's burst for any scored ball: a puff of white and the rim's orange.
constexpr ParticleLook kShotLook{.duration = 0.6f,
                                 .sparkCount = 24,
                                 .speed = 2.2f,
                                 .direction = {0.0f, 1.0f, 0.0f},
                                 .spread = 1.0f,
                                 .gravity = {0.0f, -4.0f, 0.0f},
                                 .size = 0.11f,
                                 .endSize = 0.03f,
                                 .startColor = {1.0f, 0.95f, 0.85f, 0.95f},
                                 .endColor = {1.0f, 0.55f, 0.2f, 0.0f}};
// A clean shot: a bigger golden fountain out of the ring, over a flash (kRingFlashLook); gold that
// covers, so it stays gold on a pale sky.
constexpr ParticleLook kClearShotLook{.duration = 0.9f,
                                      .sparkCount = 60,
                                      .speed = 3.6f,
                                      .direction = {0.0f, 1.0f, 0.0f},
                                      .spread = 0.55f,
                                      .gravity = {0.0f, -6.0f, 0.0f},
                                      .size = 0.14f,
                                      .endSize = 0.04f,
                                      .startColor = {1.0f, 0.8f, 0.18f, 1.0f},
                                      .endColor = {1.0f, 0.45f, 0.1f, 0.0f},
                                      .blend = Blend::Alpha,
                                      .fadeFrom = 0.4f};
// The ring lights up for a moment on a clean shot: one glow that swells and fades where it is.
constexpr ParticleLook kRingFlashLook{.duration = 0.3f,
                                      .sparkCount = 1,
                                      .speed = 0.0f,
                                      .direction = {0.0f, 1.0f, 0.0f},
                                      .spread = 0.0f,
                                      .gravity = {0.0f, 0.0f, 0.0f},
                                      .size = 0.7f,
                                      .endSize = 1.3f,
                                      .startColor = {1.0f, 0.95f, 0.7f, 1.0f},
                                      .endColor = {1.0f, 0.7f, 0.3f, 0.0f}};
// Confetti: paper scraps in the palette below, thrown up, tumbling as they drift down.
constexpr ParticleLook kCelebrationLook{.duration = 1.6f,
                                        .sparkCount = 70,
                                        .speed = 5.0f,
                                        .direction = {0.0f, 1.0f, 0.0f},
                                        .spread = 0.45f,
                                        .gravity = {0.0f, -5.0f, 0.0f},
                                        .size = 0.08f,
                                        .endSize = 0.07f,
                                        .startColor = {1.0f, 1.0f, 1.0f, 1.0f},
                                        .endColor = {1.0f, 1.0f, 1.0f, 0.0f},
                                        .shape = Shape::Confetti,
                                        .blend = Blend::Alpha,
                                        .spinSpeed = 9.0f,
                                        .fadeFrom = 0.6f};
// The fireball's body of flame: warm puffs that stay behind it, rise a little and die away; drawn
// covering, so it reads on the palest sky. Its first moments flare.
constexpr ParticleLook kFireTrailLook{.duration = 0.42f,
                                      .sparkCount = 90,
                                      .speed = 0.35f,
                                      .direction = {0.0f, 1.0f, 0.0f},
                                      .spread = 1.0f,
                                      .gravity = {0.0f, 1.6f, 0.0f},
                                      .size = 0.17f,
                                      .endSize = 0.05f,
                                      .startColor = EffectLooks::kFlameStart,
                                      .endColor = EffectLooks::kFlameEnd,
                                      .worldSpace = true,
                                      .blend = Blend::Alpha,
                                      .boost = 0.8f};
// Hot sparks in the flame, adding light.
constexpr ParticleLook kFireSparksLook{.duration = 0.35f,
                                       .sparkCount = 60,
                                       .speed = 0.9f,
                                       .direction = {0.0f, 1.0f, 0.0f},
                                       .spread = 1.0f,
                                       .gravity = {0.0f, 2.5f, 0.0f},
                                       .size = 0.09f,
                                       .endSize = 0.02f,
                                       .startColor = {1.0f, 0.95f, 0.55f, 1.0f},
                                       .endColor = {1.0f, 0.5f, 0.1f, 0.0f},
                                       .worldSpace = true,
                                       .boost = 1.5f};
// A fireball still in the hand burns upward: tongues of flame.
constexpr ParticleLook kFireUpwardsLook{.duration = 0.55f,
                                        .sparkCount = 32,
                                        .speed = 1.0f,
                                        .direction = {0.0f, 1.0f, 0.0f},
                                        .spread = 0.22f,
                                        .gravity = {0.0f, 0.5f, 0.0f},
                                        .size = 0.2f,
                                        .endSize = 0.05f,
                                        .startColor = {1.0f, 0.72f, 0.15f, 0.95f},
                                        .endColor = {0.9f, 0.15f, 0.03f, 0.0f},
                                        .shape = Shape::Flame,
                                        .blend = Blend::Alpha};
// A ball that skims something flashes pale blue.
constexpr ParticleLook kCloseCallLook{.duration = 0.35f,
                                      .sparkCount = 16,
                                      .speed = 2.8f,
                                      .direction = {0.0f, 1.0f, 0.0f},
                                      .spread = 1.0f,
                                      .gravity = {0.0f, 0.0f, 0.0f},
                                      .size = 0.09f,
                                      .endSize = 0.02f,
                                      .startColor = {1.0f, 1.0f, 1.0f, 1.0f},
                                      .endColor = {0.55f, 0.85f, 1.0f, 0.0f}};

void SetLook(platform::ParticleSystem& particles, const ParticleLook& look) {
    particles.duration = look.duration;
    particles.sparkCount = look.sparkCount;
    particles.speed = look.speed;
    particles.direction = look.direction;
    particles.spread = look.spread;
    particles.gravity = look.gravity;
    particles.size = look.size;
    particles.endSize = look.endSize;
    particles.startColor = look.startColor;
    particles.endColor = look.endColor;
    particles.worldSpace = look.worldSpace;
    particles.shape = look.shape;
    particles.blend = look.blend;
    particles.spinSpeed = look.spinSpeed;
    particles.boost = look.boost;
    particles.fadeFrom = look.fadeFrom;
    if (look.shape == Shape::Confetti) particles.palette = EffectLooks::ConfettiPalette();
}

platform::ParticleSystem& AddParticles(platform::Engine& engine, platform::GameObject& parent,
                                       const char* name, const ParticleLook& look, bool loop,
                                       bool active = true) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    object.SetActive(active);
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    particles.loop = loop;
    SetLook(particles, look);
    return particles;
}

// The net's cords: a line down each column of the cloth and one round each ring below the rim.
void AddNetCords(platform::Engine& engine, platform::GameObject& netObject, platform::Cloth& net) {
    auto& cords = netObject.AddComponent<platform::ClothNetLines>();
    cords.cloth = net;
    const auto cord = [&engine, &netObject](const char* name) {
        auto& line = engine.CreateObject(name, &netObject.transform()).AddComponent<platform::LineRenderer>();
        line.width = kNetCordWidth;
        platform::Gradient look;
        const platform::Gradient::ColorKey colors[] = {{kNetColor, 0.0f}, {kNetColor, 1.0f}};
        const platform::Gradient::AlphaKey alphas[] = {{kNetColor.a, 0.0f}, {kNetColor.a, 1.0f}};
        look.SetKeys(colors, alphas);
        line.SetColorGradient(look);
        return platform::Ref<platform::LineRenderer>(line);
    };
    for (int s = 0; s < net.segments(); ++s) cords.strands.push_back(cord("NetStrand"));
    for (int r = 1; r < net.rings(); ++r) cords.loops.push_back(cord("NetLoop"));
}

platform::GameObject& BuildCloseCallEffect(platform::Engine& engine) {
    platform::GameObject& root = engine.CreateObject(TemplateNames::kCloseCallEffect);
    auto& particles = root.AddComponent<platform::ParticleSystem>();
    SetLook(particles, kCloseCallLook);
    particles.playOnAwake = true;
    particles.destroyWhenDone = true;
    return root;
}

// The thrown ball: a kinematic body until thrown, a core that rings count, a wider skim volume for the
// close-call effect, and the fireball's trail and upward flames.
platform::GameObject& BuildBall(platform::Engine& engine, ShapeKit& kit,
                                const platform::Template& closeCall) {
    platform::GameObject& root = engine.CreateObject(TemplateNames::kBall);
    root.SetTag("Ball");
    auto& collider = root.AddComponent<platform::SphereCollider>();
    collider.SetRadius(PieceLayout::kBallRadius);
    auto& body = root.AddComponent<platform::Rigidbody>();
    body.SetMass(PieceLayout::kBallMass);
    body.SetKinematic(true);
    body.SetInterpolation(true);
    platform::Renderer& look =
        kit.Draw(root, platform::SphereShape{PieceLayout::kBallRadius, 24, 12}, EffectLooks::kBallColor);
    // Columns stand with their tops at y = 0; over the gaps the shadow has faded with the height.
    auto& shadow = root.AddComponent<platform::BlobShadow>();
    shadow.radius = PieceLayout::kBallRadius * 1.4f;
    shadow.fadeHeight = 3.0f;

    platform::GameObject& core = engine.CreateObject("BallCore", &root.transform());
    core.SetTag("BallCore");
    auto& coreVolume = core.AddComponent<platform::SphereCollider>();
    coreVolume.SetRadius(PieceLayout::kBallCoreRadius);
    coreVolume.SetTrigger(true);

    auto& ball = root.AddComponent<VALMOR::BallSystems::Ball>();
    ball.rb = body;
    ball.mainSphereCollider = collider;
    ball.ballRenderer = look;
    ball.fireTrail = AddParticles(engine, root, "FireTrail", kFireTrailLook, true, false);
    AddParticles(engine, ball.fireTrail->gameObject(), "FireSparks", kFireSparksLook, true);
    ball.fireUpwards = AddParticles(engine, root, "FireUpwards", kFireUpwardsLook, true, false);
    root.AddComponent<VALMOR::MoneyParticlesSpawnInvoker>().ball = ball;
    // The look the shop's wardrobe chose, if any.
    auto& wearer = root.AddComponent<VALMOR::Shop::BallLookWearer>();
    wearer.ball = ball;
    wearer.catalogue = &ShopTemplates::Catalogue();

    platform::GameObject& skim = engine.CreateObject("CloseCall", &root.transform());
    auto& skimVolume = skim.AddComponent<platform::SphereCollider>();
    skimVolume.SetRadius(PieceLayout::kCloseCallRadius);
    skimVolume.SetTrigger(true);
    auto& closeCallTrigger = skim.AddComponent<VALMOR::BallSystems::BallCloseCallTrigger>();
    closeCallTrigger.ball = ball;
    closeCallTrigger.closeCallParticles = &closeCall;
    return root;
}

// The ring: a rim of capsules that breaks clear shots, the core trigger across its opening, the aim
// point at its centre, the net, and the bursts of a shot.
VALMOR::StandSystems::Ring& BuildRing(platform::Engine& engine, ShapeKit& kit, platform::GameObject& parent,
                                      const Vector3& localPosition, VALMOR::StandSystems::StandSimple& stand,
                                      platform::Collider*& rimCollider) {
    platform::GameObject& ringObject = engine.CreateObject("Ring", &parent.transform());
    ringObject.transform().SetLocalPosition(localPosition);
    auto& rim = ringObject.AddComponent<platform::CompoundCollider>();
    constexpr int kPieces = PieceLayout::kRimPieces;
    const float radius = PieceLayout::kRimRadius;
    const float chord = 2.0f * radius * std::sin(std::numbers::pi_v<float> / kPieces);
    for (int i = 0; i < kPieces; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kPieces;
        const Vector3 along{-std::sin(angle), 0.0f, std::cos(angle)};
        rim.AddCapsule(radius * Vector3(std::cos(angle), 0.0f, std::sin(angle)), math::LookRotation(along),
                       PieceLayout::kRimTube, chord + 2.0f * PieceLayout::kRimTube, 2);
    }
    rimCollider = &rim;
    auto& marks = ringObject.AddComponent<VALMOR::BallSystems::BallCollisionBehaviour>();
    marks.IsClearShotBreaker = true;
    marks.IsBallHitEffectInvoker = true;
    marks.IsMoneyRewardGiver = true;

    platform::GameObject& wiggle = engine.CreateObject("RimWiggle", &ringObject.transform());
    kit.Add(engine, wiggle, "Rim", platform::TorusShape{radius, PieceLayout::kRimTube, 32, 8}, kRimColor);

    platform::GameObject& netObject = engine.CreateObject("Net", &ringObject.transform());
    auto& net = netObject.AddComponent<platform::Cloth>();
    net.SetLayout(
        {.rimRadius = radius, .bottomRadius = radius * 0.6f, .length = 0.45f, .rings = 5, .segments = 12});
    // The drawn net: its cords follow the cloth, so the net swings as the ball goes through.
    AddNetCords(engine, netObject, net);

    auto& ring = ringObject.AddComponent<VALMOR::StandSystems::Ring>();
    ring.shotParticles = AddParticles(engine, ringObject, "ShotParticles", kShotLook, false);
    ring.clearShotParticles = AddParticles(engine, ringObject, "ClearShotParticles", kClearShotLook, false);
    AddParticles(engine, ring.clearShotParticles->gameObject(), "RingFlash", kRingFlashLook, false);
    ring.cloth = net;
    ring.ringWiggleTransform = wiggle;

    platform::GameObject& coreObject = engine.CreateObject("BallCoreTrigger", &ringObject.transform());
    coreObject.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    auto& coreVolume = coreObject.AddComponent<platform::BoxCollider>();
    const float core = 2.0f * PieceLayout::kCoreHalfWidth;
    coreVolume.SetSize({core, PieceLayout::kCoreThickness, core});
    coreVolume.SetTrigger(true);
    coreObject.AddComponent<VALMOR::BallSystems::BallCoreTrigger>().ring = ring;

    stand.target = engine.CreateObject("Target", &ringObject.transform());
    stand.ring = ring;
    return ring;
}

// A breakable piece: drawn, solid, kinematic until the hoop breaks.
platform::Rigidbody& AddBrokenPiece(platform::Engine& engine, ShapeKit& kit, platform::GameObject& parent,
                                    const char* name, const platform::BoxShape& shape, const Color& color,
                                    const Vector3& position) {
    platform::GameObject& piece = kit.Add(engine, parent, name, shape, color, position);
    piece.AddComponent<platform::BoxCollider>().SetSize(shape.size);
    auto& body = piece.AddComponent<platform::Rigidbody>();
    body.SetMass(0.5f);
    body.SetKinematic(true);
    // The pieces fly off and shrink away: they must look right, and need no sweeps to stay out of
    // the columns between steps.
    body.SetContinuousCollision(false);
    return body;
}

// A stand on its step's column: a post, an arm reaching back toward the player, a backboard and the
// ring in front of it. The hoop moves the post's top up and down and the arm in and out; once the step
// is scored the intact hoop gives way to loose pieces that fly apart.
platform::GameObject& BuildStand(platform::Engine& engine, ShapeKit& kit, const char* name, bool moveUpDown,
                                 bool moveForward) {
    platform::GameObject& root = engine.CreateObject(name);
    auto& stand = root.AddComponent<VALMOR::StandSystems::StandSimple>();
    stand.clearShotParticles = AddParticles(engine, root, "CelebrationParticles", kCelebrationLook, false);

    platform::GameObject& hoopObject = engine.CreateObject("Hoop", &root.transform());
    platform::GameObject& intact = engine.CreateObject("Intact", &hoopObject.transform());
    platform::GameObject& broken = engine.CreateObject("Broken", &hoopObject.transform());

    const float post = PieceLayout::kPostHeight;
    const float arm = PieceLayout::kArmLength;
    // The post's object is its base, so stretching it along y keeps its foot on the column.
    platform::GameObject& postObject = engine.CreateObject("Post", &intact.transform());
    kit.Add(engine, postObject, "PostLook", platform::BoxShape{{0.12f, post, 0.12f}}, kPostColor,
            {0.0f, post / 2.0f, 0.0f});
    // The hoop moves its groups from their authored origins by the height and arm length beyond the
    // authored ones, so each group sits at its origin and carries its pieces at the post's top and the
    // arm's end.
    platform::GameObject& upGroup = engine.CreateObject("UpGroup", &intact.transform());
    platform::GameObject& top = engine.CreateObject("Top", &upGroup.transform());
    top.transform().SetLocalPosition({0.0f, post, 0.0f});
    // The arm's object is where it leaves the post; it reaches along -z toward the player.
    platform::GameObject& armObject = engine.CreateObject("Arm", &top.transform());
    kit.Add(engine, armObject, "ArmLook", platform::BoxShape{{0.08f, 0.08f, arm}}, kPostColor,
            {0.0f, 0.0f, -arm / 2.0f});
    platform::GameObject& forwardGroup = engine.CreateObject("ForwardGroup", &top.transform());
    platform::GameObject& armEnd = engine.CreateObject("ArmEnd", &forwardGroup.transform());
    armEnd.transform().SetLocalPosition({0.0f, 0.0f, -arm});

    platform::GameObject& board = kit.Add(engine, armEnd, "Board", platform::BoxShape{{1.1f, 0.75f, 0.05f}},
                                          kBoardColor, {0.0f, 0.3f, 0.0f});
    board.AddComponent<platform::BoxCollider>().SetSize({1.1f, 0.75f, 0.05f});
    auto& boardMarks = board.AddComponent<VALMOR::BallSystems::BallCollisionBehaviour>();
    boardMarks.IsBallHitEffectInvoker = true;
    boardMarks.IsMoneyRewardGiver = true;
    boardMarks.IsClearShotBreaker = true;
    kit.Add(engine, board, "Mark", platform::BoxShape{{0.45f, 0.32f, 0.06f}}, kBoardMarkColor,
            {0.0f, -0.12f, -0.005f});

    platform::Collider* rimCollider = nullptr;
    BuildRing(engine, kit, armEnd, {0.0f, 0.0f, -(PieceLayout::kRimRadius + 0.08f)}, stand, rimCollider);

    auto& hoop = hoopObject.AddComponent<VALMOR::StandSystems::Hoop>();
    hoop.UpPart = postObject;
    hoop.UpSize = post;
    hoop.UpGroup = upGroup;
    hoop.ForwardPart = armObject;
    hoop.ForwardSize = arm;
    hoop.ForwardGroup = forwardGroup;
    hoop.turnOffWhenBreaking = {intact};
    hoop.turnOnWhenBreaking = {broken};
    hoop.collidersToDisable = {rimCollider, board.GetComponent<platform::BoxCollider>()};
    hoop.moveUpDown = moveUpDown;
    hoop.heightFrom = post - 0.5f;
    hoop.heightTo = post + 0.6f;
    hoop.heightMoveDuration = 1.6f;
    hoop.moveForward = moveForward;
    hoop.forwardFrom = arm - 0.2f;
    hoop.forwardTo = arm + 0.9f;
    hoop.forwardMoveDuration = 1.4f;

    // The pieces the hoop breaks into, where the intact ones were.
    const Vector3 ringAt{0.0f, post, -arm - PieceLayout::kRimRadius - 0.08f};
    hoop.brokenParts = {
        AddBrokenPiece(engine, kit, broken, "PostPiece", {{0.12f, post, 0.12f}}, kPostColor,
                       {0.0f, post / 2, 0.0f}),
        AddBrokenPiece(engine, kit, broken, "ArmPiece", {{0.08f, 0.08f, arm}}, kPostColor,
                       {0.0f, post, -arm / 2.0f}),
        AddBrokenPiece(engine, kit, broken, "BoardPiece", {{1.1f, 0.75f, 0.05f}}, kBoardColor,
                       {0.0f, post + 0.3f, -arm}),
        AddBrokenPiece(engine, kit, broken, "RimPieceLeft", {{0.3f, 0.04f, 0.6f}}, kRimColor,
                       ringAt + Vector3(-0.15f, 0.0f, 0.0f)),
        AddBrokenPiece(engine, kit, broken, "RimPieceRight", {{0.3f, 0.04f, 0.6f}}, kRimColor,
                       ringAt + Vector3(0.15f, 0.0f, 0.0f)),
    };
    broken.SetActive(false);
    stand.hoop = hoop;
    return root;
}

platform::Template Make(const char* name, std::function<platform::GameObject&(platform::Engine&)> build) {
    return platform::Template(name, std::move(build));
}

}  // namespace

// The pieces a level is built from: the content refers to them by these names.
void RegisterPieceTemplates(ContentLibrary& library) {
    const Kit kit = std::make_shared<ShapeKit>();
    const platform::Template& closeCall =
        library.Register(TemplateKind::Piece, Make(TemplateNames::kCloseCallEffect, BuildCloseCallEffect));
    library.Register(TemplateKind::Column,
                     Make(TemplateNames::kColumn, [kit](platform::Engine& e) -> platform::GameObject& {
                         return BuildColumn(e, *kit);
                     }));
    library.Register(
        TemplateKind::Ball,
        Make(TemplateNames::kBall, [kit, &closeCall](platform::Engine& e) -> platform::GameObject& {
            return BuildBall(e, *kit, closeCall);
        }));
    library.Register(TemplateKind::Stand,
                     Make(TemplateNames::kStandSimple, [kit](platform::Engine& e) -> platform::GameObject& {
                         return BuildStand(e, *kit, TemplateNames::kStandSimple, false, false);
                     }));
    library.Register(
        TemplateKind::Stand,
        Make(TemplateNames::kStandSimpleUpDown, [kit](platform::Engine& e) -> platform::GameObject& {
            return BuildStand(e, *kit, TemplateNames::kStandSimpleUpDown, true, false);
        }));
    library.Register(
        TemplateKind::Stand,
        Make(TemplateNames::kStandSimpleForward, [kit](platform::Engine& e) -> platform::GameObject& {
            return BuildStand(e, *kit, TemplateNames::kStandSimpleForward, false, true);
        }));
    RegisterBackgroundTemplates(library);
    const auto looks = CharacterLooks::BuildLibrary();
    library.Register(TemplateKind::Player,
                     Make(TemplateNames::kPlayer, [kit, looks](platform::Engine& e) -> platform::GameObject& {
                         return BuildPlayer(e, *kit, looks);
                     }));
}

}  // namespace content
