/*
 * Builds lollipops, a bead bracelet, a jumping defender, a slab with cones, a lifting gate and a
 * window of road signs, and registers them as obstacle templates. RegisterStreetObstacles makes
 * the defender's animator controller and material library once and shares them through the builder
 * it registers. Moving parts hang under groups marked Kinematic, with the motion component on the
 * group; the cones and the signs stand still. The defender differs from the rest: an Animator on
 * his root holds the state, and JumpPose on the figure below it is given that animator.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "content/CharacterLooks.h"
#include "content/ObstacleBuilder.h"
#include "content/Templates.h"
#include "game/Obstacles/Common/CenteredObstacle.h"
#include "game/Obstacles/Common/ClassicObstacle.h"
#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/JumpPose.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "game/Obstacles/Unique/Candy.h"
#include "game/Obstacles/Unique/CandyBracelet.h"
#include "game/Obstacles/Unique/JumpingGuy.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/render/Renderer.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;
namespace Common = VALMOR::Obstacles::Common;
namespace Unique = VALMOR::Obstacles::Unique;
namespace Motion = VALMOR::Obstacles::Motion;

constexpr Color kCandyColors[] = {{1.0f, 0.45f, 0.7f, 1.0f},
                                  {0.45f, 0.9f, 0.7f, 1.0f},
                                  {1.0f, 0.9f, 0.35f, 1.0f},
                                  {0.5f, 0.7f, 1.0f, 1.0f}};
constexpr Color kSwirl{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStick{0.97f, 0.95f, 0.9f, 1.0f};
constexpr Color kString{0.95f, 0.6f, 0.8f, 1.0f};
constexpr Color kShorts{0.98f, 0.98f, 1.0f, 1.0f};
constexpr Color kAsphalt{0.3f, 0.31f, 0.35f, 1.0f};
constexpr Color kLine{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kConeOrange{1.0f, 0.5f, 0.1f, 1.0f};
constexpr Color kGateRed{0.92f, 0.2f, 0.2f, 1.0f};
constexpr Color kGatePost{0.95f, 0.8f, 0.15f, 1.0f};
constexpr Color kSignRed{0.9f, 0.15f, 0.15f, 1.0f};
constexpr Color kSignYellow{1.0f, 0.82f, 0.1f, 1.0f};
constexpr Color kSignBlue{0.15f, 0.4f, 0.9f, 1.0f};
constexpr Color kSignPost{0.6f, 0.63f, 0.68f, 1.0f};

// Four lollipops around the apex, each bobbing on its own beat; the throw goes between them.
void BuildCandies(ObstacleBuilder& b, GameObject& root, Unique::Candy& candy) {
    // With heads of radius 0.28 the opening between them is 1.14 wide, from -0.57 to 0.57, and
    // 0.84 high at rest, from -0.17 to 0.67. The loop below takes a spot and a colour by the same
    // index, so both arrays need four entries.
    const Vector3 spots[] = {
        {-0.85f, 0.95f, 0.0f}, {0.85f, 0.95f, 0.0f}, {-0.85f, -0.45f, 0.0f}, {0.85f, -0.45f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& lollipop = b.Group(root, "Lollipop", spots[i]);
        b.Kinematic(lollipop);
        b.Solid(lollipop, "Head", platform::SphereShape{0.28f, 16, 8}, kCandyColors[i]);
        // At a radius of 0.17 the head's surface lies about 0.22 from its centre, so the ring sits
        // half sunk in the side facing -z.
        b.Look(lollipop, "Swirl", platform::TorusShape{0.17f, 0.04f, 20, 6}, kSwirl, {0.0f, 0.0f, -0.22f},
               FacingZ());
        b.Look(lollipop, "Stick", platform::BoxShape{{0.05f, 1.1f, 0.05f}}, kStick, {0.0f, -0.8f, 0.0f});
        auto& bob = lollipop.AddComponent<Motion::Bob>();
        bob.offset = {0.0f, 0.14f, 0.0f};
        bob.period = 2.0f;
        bob.phase = 0.25f * static_cast<float>(i);
        MoveWhileShown(candy, bob);
    }
}

// A bracelet of candy beads standing around the apex, turning while shown; the throw goes through.
void BuildBracelet(ObstacleBuilder& b, GameObject& root, Unique::CandyBracelet& bracelet) {
    // These sizes leave a clear opening of radius 0.85 - 0.16 = 0.69. Bead centres are about 0.38
    // apart and beads 0.32 across, so the string shows between them; many more beads would make
    // them overlap.
    constexpr int kBeads = 14;
    constexpr float kRadius = 0.85f;
    constexpr float kBead = 0.16f;
    GameObject& wheel = b.Group(root, "Bracelet", {0.0f, kRingRise, 0.0f});
    b.Kinematic(wheel);
    b.Look(wheel, "String", platform::TorusShape{kRadius, 0.03f, 32, 6}, kString, Vector3(0.0f), FacingZ());
    // One collider on the wheel holds a sphere for each bead, at the same place and radius as the
    // drawn one, so shape and look turn together and a single Mark serves the whole bracelet.
    auto& beads = wheel.AddComponent<platform::CompoundCollider>();
    for (int i = 0; i < kBeads; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kBeads;
        const Vector3 at{kRadius * std::cos(angle), kRadius * std::sin(angle), 0.0f};
        // The colours repeat every four beads. Bead 13 gets colour 1 and bead 0 next to it colour
        // 0, so equal colours do not meet where the circle closes; 13 beads would bring two of
        // colour 0 together.
        b.Look(wheel, "Bead", platform::SphereShape{kBead, 12, 6}, kCandyColors[i % 4], at);
        beads.AddSphere(at, kBead);
    }
    b.Mark(wheel, ObstacleTouch::Solid);
    auto& spinner = wheel.AddComponent<Motion::Spinner>();
    spinner.axis = math::kForward;
    spinner.degreesPerSecond = 45.0f;
    MoveWhileShown(bracelet, spinner);
}

// Idle until "Block", then one jump and back to idle.
std::shared_ptr<const platform::AnimatorController> JumpController() {
    // States find their clips, and transitions their states and parameter, by these strings alone,
    // so a renamed one has to be changed wherever it is used, also by the code that sets "Block".
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddClip(platform::AnimationClip("Idle", 1.0f, true));
    controller->AddClip(platform::AnimationClip("Jump", 0.8f, false));
    controller->AddParameter("Block", platform::AnimatorController::ParameterType::Trigger);
    controller->AddState(0, {.name = "Idle", .clip = "Idle"});
    controller->AddState(0, {.name = "Jump", .clip = "Jump"});
    controller->AddTransition(0, {.from = "Idle", .to = "Jump", .conditions = {{.parameter = "Block"}}});
    // This transition has no condition, only the exit time of 1.0, so the return to idle waits for
    // the end of the 0.8 second jump.
    controller->AddTransition(0, {.from = "Jump", .to = "Idle", .exitTime = 1.0f});
    return controller;
}

// A defender on a column of its own in front of the player, arms up, jumping to block the throw. He
// wears a random skin: a uniform other than the player's, with its headwear.
void BuildJumpingGuy(ObstacleBuilder& b, GameObject& root, Unique::JumpingGuy& guy,
                     const std::shared_ptr<const platform::AnimatorController>& controller,
                     const std::shared_ptr<const platform::MaterialLibrary>& looks) {
    constexpr float kHeadRadius = 0.17f;
    // The obstacle and the figure's JumpPose are given this same animator, so a jump started
    // through one is seen by the other.
    auto& animator = root.AddComponent<platform::Animator>(controller);
    guy.animator = animator;
    // The pose goes on this child group, which carries the whole body, and not on the root that
    // holds the animator.
    GameObject& figure = b.Group(root, "Figure");
    b.Kinematic(figure);
    auto& pose = figure.AddComponent<Motion::JumpPose>();
    pose.animator = animator;
    pose.height = 1.1f;
    // Torso and head are the Solid parts of the figure; legs, arms, shorts and headwear are not
    // built as Solid.
    GameObject& torso = b.Solid(figure, "Torso", platform::CapsuleShape{0.25f, 0.75f, 16, 4}, Color::White(),
                                {0.0f, 1.3f, 0.0f});
    auto& body = *torso.GetComponent<platform::Renderer>();
    // Replaces the plain capsule's mesh with one divided into material slots. The radius and
    // height are written twice and must stay equal, or the drawn torso no longer fits the shape it
    // was built with.
    body.SetSharedMesh(std::make_shared<const platform::Mesh>(CharacterLooks::TorsoMesh(0.25f, 0.75f)));
    body.SetMaterials(CharacterLooks::TorsoSlots(*looks, kShorts));
    // Makes a part draw with one of the torso's material slots. Skin and shorts then follow the
    // torso, and CharacterSkin needs only that one renderer to dress the figure.
    const auto wear = [&body](GameObject& part, std::size_t slot) {
        part.GetComponent<platform::Renderer>()->DrawWithSlotOf(body, slot);
    };
    for (const float side : {-1.0f, 1.0f}) {
        wear(b.Look(figure, "Leg", platform::CapsuleShape{0.1f, 0.9f, 10, 3}, Color::White(),
                    {side * 0.14f, 0.45f, 0.0f}),
             CharacterLooks::kSkinSlot);
        // The roll is mirrored so that the arms lean outwards in a V. Their upper ends come to
        // about 2.1, a little above the top of the head at 2.02.
        wear(b.Look(figure, "Arm", platform::CapsuleShape{0.08f, 0.75f, 10, 3}, Color::White(),
                    {side * 0.36f, 1.75f, 0.0f}, math::Euler({0.0f, 0.0f, side * -20.0f})),
             CharacterLooks::kSkinSlot);
    }
    wear(b.Look(figure, "Shorts", platform::CylinderShape{0.24f, 0.25f, 16}, Color::White(),
                {0.0f, 0.95f, 0.0f}),
         CharacterLooks::kShortsSlot);
    GameObject& head = b.Solid(figure, "Head", platform::SphereShape{kHeadRadius, 14, 8}, Color::White(),
                               {0.0f, 1.85f, 0.0f});
    wear(head, CharacterLooks::kSkinSlot);
    // Headwear is made for the player's head (0.14 m, its holder 0.1 m above the centre).
    GameObject& headWear = b.Group(head, "HeadWear", {0.0f, 0.1f * kHeadRadius / 0.14f, 0.0f});
    // Size and offset grow by the same factor, 0.17 / 0.14 = 1.21, which puts the holder 0.12
    // above the centre and keeps hats in proportion to the larger head.
    headWear.transform().SetLocalScale(platform::Vector3(kHeadRadius / 0.14f));
    auto& skin = figure.AddComponent<VALMOR::PlayerSystems::CharacterSkin>();
    skin.setRandom = true;
    skin.characterRenderer = body;
    skin.headWearHolder = headWear;
    // The same library supplied the torso's slots above, so the skin chooses from the set the
    // figure was first dressed from.
    skin.materialLibrary = looks;
}

// A slab of car park floating low under the arc with a row of cones on it.
void BuildCones(ObstacleBuilder& b, GameObject& root, Common::CenteredObstacle&) {
    b.Solid(root, "Slab", platform::BoxShape{{3.0f, 0.16f, 1.4f}}, kAsphalt);
    // The line's underside rests on the slab's top at 0.08; lying level with that surface it would
    // flicker.
    b.Look(root, "Line", platform::BoxShape{{2.6f, 0.01f, 0.08f}}, kLine, {0.0f, 0.085f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        // The cones stand at x = -1.1, -0.55, 0, 0.55 and 1.1 and zigzag by 0.25 in z. A centre at
        // 0.38 puts the foot of a 0.6 high cone on the slab's top, 0.08.
        const float x = -1.1f + 0.55f * static_cast<float>(i);
        GameObject& cone = b.Solid(root, "Cone", platform::ConeShape{0.18f, 0.6f, 12}, kConeOrange,
                                   {x, 0.38f, i % 2 == 0 ? -0.25f : 0.25f});
        // The cone's radius at this height is about 0.075, so a band of 0.12 stands out as a
        // collar.
        b.Look(cone, "Band", platform::CylinderShape{0.12f, 0.08f, 12}, kLine, {0.0f, 0.05f, 0.0f});
    }
}

// A barrier whose striped boom lifts and drops across the path while shown, between two posts.
void BuildGate(ObstacleBuilder& b, GameObject& root, Common::ClassicObstacle& gate) {
    // Posts, pivot and boom follow this value, but the rail's length of 2.8 is written out and has
    // to be adjusted by hand: the posts' inner faces are 2.78 apart.
    constexpr float kHalfWidth = 1.5f;
    constexpr float kBoomHeight = 1.25f;
    for (const float side : {-1.0f, 1.0f}) {
        b.Solid(root, "Post", platform::BoxShape{{0.22f, 3.7f, 0.22f}}, kGatePost,
                {side * kHalfWidth, -0.45f, 0.0f});
    }
    b.Solid(root, "Rail", platform::BoxShape{{2.8f, 0.14f, 0.14f}}, kGatePost, {0.0f, -1.1f, 0.0f});
    // The pivot is at the left post, so the whole boom turns about that end. At z = -0.2 its back
    // is 0.05 in front of the posts, which lets it pass them as it moves.
    GameObject& pivot = b.Group(root, "Pivot", {-kHalfWidth, kBoomHeight, -0.2f});
    b.Kinematic(pivot);
    constexpr int kStripes = 6;
    // Six stripes share the boom's 3.0, so each is 0.5 long and their centres lie at 0.25, 0.75
    // and so on to 2.75 from the pivot.
    const float stripe = 2.0f * kHalfWidth / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        b.Solid(pivot, "Stripe", platform::BoxShape{{stripe, 0.1f, 0.08f}}, i % 2 == 0 ? kGateRed : kLine,
                {stripe * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f});
    }
    auto& swing = pivot.AddComponent<Motion::Swing>();
    swing.axis = math::kForward;
    // At 28 degrees the boom's far end is 3.0 * sin(28) = 1.41 away from its level height, while
    // the end at the pivot hardly moves.
    swing.amplitudeDegrees = 28.0f;
    swing.period = 4.0f;
    MoveWhileShown(gate, swing);
}

// Road signs on posts either side of the path and a gantry sign over it: a window to throw through.
void BuildRoadSigns(ObstacleBuilder& b, GameObject& root, Common::ClassicObstacle&) {
    constexpr float kSide = 1.1f;
    for (const float side : {-1.0f, 1.0f}) {
        // The posts stand 0.1 behind the signs, so the signs' faces are clear of them. Their tops,
        // at 2.0, are level with the top of the gantry.
        b.Solid(root, "Post", platform::BoxShape{{0.1f, 5.2f, 0.1f}}, kSignPost, {side * kSide, -0.6f, 0.1f});
    }
    GameObject& noEntry = b.Solid(root, "NoEntry", platform::CylinderShape{0.4f, 0.06f, 24}, kSignRed,
                                  {-kSide, 0.1f, 0.0f}, FacingZ());
    // The bar inherits the disc's turn, so its y size runs through the disc: 0.07 against the
    // disc's 0.06 lets it show on both faces. Its z size, 0.12, becomes the height seen from the
    // front.
    b.Look(noEntry, "Bar", platform::BoxShape{{0.5f, 0.07f, 0.12f}}, kLine, {0.0f, 0.0f, 0.0f});
    // Rolled by 45 degrees the square stands on a corner and reaches about 0.37 to each side, to x
    // = 0.73. The disc opposite ends at -0.7.
    GameObject& warning = b.Solid(root, "Warning", platform::BoxShape{{0.52f, 0.52f, 0.05f}}, kSignYellow,
                                  {kSide, 0.1f, 0.0f}, math::Euler({0.0f, 0.0f, 45.0f}));
    b.Look(warning, "Mark", platform::BoxShape{{0.08f, 0.08f, 0.06f}}, kAsphalt);
    b.Solid(root, "Gantry", platform::BoxShape{{2.3f, 0.1f, 0.1f}}, kSignPost, {0.0f, 1.95f, 0.1f});
    // The underside of this sign, 1.62 - 0.225 = 1.395, is the upper edge of the window.
    GameObject& direction =
        b.Solid(root, "Direction", platform::BoxShape{{1.6f, 0.45f, 0.06f}}, kSignBlue, {0.0f, 1.62f, 0.0f});
    b.Look(direction, "Arrow", platform::BoxShape{{0.9f, 0.08f, 0.07f}}, kLine);
}

}  // namespace

void RegisterStreetObstacles(ContentLibrary& library, const std::shared_ptr<ShapeKit>& kit) {
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::Candy>(
                         "Obstacle_Candies", kit, [](Unique::Candy&) {}, BuildCandies));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::CandyBracelet>(
                         "Obstacle_Bracelet", kit, [](Unique::CandyBracelet&) {}, BuildBracelet));
    // Both are made once at registration and captured by the builder as shared pointers. The
    // template keeps them alive, and the defenders built from it share them.
    const auto jump = JumpController();
    const auto looks = CharacterLooks::BuildLibrary();
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::JumpingGuy>(
                         "Obstacle_JumpingGuy", kit, [](Unique::JumpingGuy&) {},
                         [jump, looks](ObstacleBuilder& b, GameObject& root, Unique::JumpingGuy& guy) {
                             BuildJumpingGuy(b, root, guy, jump, looks);
                         }));
    // Low under the arc: the cones' tips stay well under the lowest apex.
    library.Register(
        TemplateKind::Obstacle,
        ObstacleTemplate<Common::CenteredObstacle>(
            "Obstacle_Cones", kit, [](Common::CenteredObstacle& o) { o.yOffset = 1.4f; }, BuildCones));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Common::ClassicObstacle>(
                         "Obstacle_Gate", kit, [](Common::ClassicObstacle&) {}, BuildGate));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Common::ClassicObstacle>(
                         "Obstacle_RoadSigns", kit, [](Common::ClassicObstacle&) {}, BuildRoadSigns));
}

}  // namespace content
