/*
 * Builds a bird, the row that flies such birds, a tower crane and a saucer from primitive shapes
 * and registers them with the content library. RegisterCityObstacles is the only function
 * reachable from outside; it pairs each obstacle class with a builder function and hands over the
 * shared ShapeKit. The builders place their shapes relative to the obstacle's root. What moves
 * hangs under a group of its own, the motion component sits on that group, and MoveWhileShown ties
 * the motion to the obstacle.
 */
#include <cmath>
#include <numbers>

#include "content/ObstacleBuilder.h"
#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Obstacles/Common/ClassicObstacle.h"
#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "game/Obstacles/Unique/BirdsRow.h"
#include "game/Obstacles/Unique/SpaceShip.h"
#include "platform/physics/SphereCollider.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;
namespace Common = VALMOR::Obstacles::Common;
namespace Unique = VALMOR::Obstacles::Unique;
namespace Motion = VALMOR::Obstacles::Motion;

constexpr Color kBirdBody{0.2f, 0.22f, 0.3f, 1.0f};
constexpr Color kBirdWing{0.32f, 0.36f, 0.48f, 1.0f};
constexpr Color kBeak{1.0f, 0.7f, 0.1f, 1.0f};
constexpr Color kCraneYellow{1.0f, 0.78f, 0.1f, 1.0f};
constexpr Color kCraneDark{0.25f, 0.25f, 0.3f, 1.0f};
constexpr Color kLoadRed{0.9f, 0.3f, 0.22f, 1.0f};
constexpr Color kShipMetal{0.75f, 0.8f, 0.86f, 1.0f};
constexpr Color kShipDome{0.4f, 0.95f, 0.75f, 0.85f};
constexpr Color kShipLight{1.0f, 0.35f, 0.6f, 1.0f};
constexpr Color kShipBeam{1.0f, 0.95f, 0.5f, 0.25f};

// One bird of the row, its beak along +z (the row turns it along its flight).
GameObject& BuildBird(platform::Engine& engine, ShapeKit& kit) {
    // The collider added here is one sphere of radius 0.3 on the root, while the wings reach about
    // 0.58 out from the centre, so the bird is drawn wider than that sphere.
    GameObject& root = engine.CreateObject(TemplateNames::kBird);
    ObstacleBuilder b(engine, kit);
    root.AddComponent<platform::SphereCollider>().SetRadius(0.3f);
    b.Mark(root, ObstacleTouch::Solid);
    b.Kinematic(root);
    b.Look(root, "Body", platform::CapsuleShape{0.16f, 0.6f, 12, 4}, kBirdBody, Vector3(0.0f), FacingZ());
    b.Look(root, "Head", platform::SphereShape{0.13f, 12, 6}, kBirdBody, {0.0f, 0.08f, 0.28f});
    b.Look(root, "Beak", platform::ConeShape{0.05f, 0.16f, 8}, kBeak, {0.0f, 0.07f, 0.46f}, FacingZ());
    for (const float side : {-1.0f, 1.0f}) {
        // The roll changes sign with the side, so both wing tips rise into a shallow V; the inner
        // ends stay buried in the body.
        b.Look(root, "Wing", platform::BoxShape{{0.55f, 0.03f, 0.22f}}, kBirdWing,
               {side * 0.32f, 0.05f, 0.0f}, math::Euler({0.0f, 0.0f, side * 18.0f}));
    }
    return root;
}

// Nothing to see until the birds come; the row itself sends them.
void BuildBirdsRow(ObstacleBuilder&, GameObject&, Unique::BirdsRow&) {}

// A tower crane off to one side whose jib reaches over the apex; its load hangs just above the path
// and swings across it while shown.
void BuildCrane(ObstacleBuilder& b, GameObject& root, Common::ClassicObstacle& crane) {
    constexpr float kJibHeight = 3.3f;
    // The tower's centre lies half its height below the jib: 3.3 - 5.15 = -1.85, so it runs from
    // -7.0 up to the jib's centre line at 3.3.
    b.Solid(root, "Tower", platform::BoxShape{{0.36f, 10.3f, 0.36f}}, kCraneYellow,
            {2.6f, kJibHeight - 5.15f, 0.0f});
    // Reaches from x = -0.75 to 3.65, so it covers both the hook at 0 and the counterweight behind
    // the tower.
    b.Solid(root, "Jib", platform::BoxShape{{4.4f, 0.22f, 0.26f}}, kCraneYellow, {1.45f, kJibHeight, 0.0f});
    b.Solid(root, "Cab", platform::BoxShape{{0.5f, 0.45f, 0.5f}}, kCraneDark,
            {2.6f, kJibHeight - 0.4f, -0.35f});
    b.Solid(root, "Counterweight", platform::BoxShape{{0.6f, 0.5f, 0.5f}}, kCraneDark,
            {3.35f, kJibHeight - 0.3f, 0.0f});

    // The group's origin is the point the load swings about, so it lies at the jib's underside.
    // The cable ends 1.4 below it, just where the load's top begins, and at rest the load's
    // underside is at 3.2 - 1.9 = 1.3. A tilt of 22 degrees shifts the load's centre by about 0.62
    // sideways.
    GameObject& hook = b.Group(root, "Hook", {0.0f, kJibHeight - 0.1f, 0.0f});
    b.Kinematic(hook);
    b.Look(hook, "Cable", platform::BoxShape{{0.03f, 1.4f, 0.03f}}, kCraneDark, {0.0f, -0.7f, 0.0f});
    b.Solid(hook, "Load", platform::BoxShape{{0.9f, 0.5f, 0.6f}}, kLoadRed, {0.0f, -1.65f, 0.0f});
    auto& swing = hook.AddComponent<Motion::Swing>();
    swing.axis = math::kForward;
    swing.amplitudeDegrees = 22.0f;
    swing.period = 3.2f;
    MoveWhileShown(crane, swing);
}

// A saucer hovering over the apex with its lights turning, a harmless beam reaching down through the
// path.
void BuildSpaceShip(ObstacleBuilder& b, GameObject& root, Unique::SpaceShip& ship) {
    GameObject& hover = b.Group(root, "Hover", {0.0f, 1.6f, 0.0f});
    b.Kinematic(hover);
    b.Solid(hover, "Disc", platform::CylinderShape{1.1f, 0.22f, 24}, kShipMetal);
    b.Look(hover, "Dome", platform::SphereShape{0.45f, 16, 8}, kShipDome, {0.0f, 0.14f, 0.0f});
    // The beam is 2.4 high, so a centre at -(0.11 + 1.2) = -1.31 makes its top meet the disc's
    // underside.
    b.Look(hover, "Beam", platform::ConeShape{0.8f, 2.4f, 16}, kShipBeam, {0.0f, -1.31f, 0.0f});
    // The lights get a group inside the hovering one so that the spin and the bob each drive their
    // own transform and add up. Only the outer group has Solid parts, and only it is made
    // Kinematic.
    GameObject& lights = b.Group(hover, "Lights");
    for (int i = 0; i < 8; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        b.Look(lights, "Light", platform::SphereShape{0.08f, 8, 4}, kShipLight,
               {1.0f * std::cos(angle), 0.0f, 1.0f * std::sin(angle)});
    }
    auto& bob = hover.AddComponent<Motion::Bob>();
    bob.offset = {0.0f, 0.25f, 0.0f};
    bob.period = 2.4f;
    auto& spinner = lights.AddComponent<Motion::Spinner>();
    spinner.axis = math::kUp;
    spinner.degreesPerSecond = 120.0f;
    MoveWhileShown(ship, bob);
    MoveWhileShown(ship, spinner);
}

}  // namespace

void RegisterCityObstacles(ContentLibrary& library, const std::shared_ptr<ShapeKit>& kit) {
    // The bird must be registered before the row, whose setup below needs the reference returned
    // here.
    const platform::Template& bird = library.Register(
        TemplateKind::Piece,
        platform::Template(TemplateNames::kBird,
                           [kit](platform::Engine& e) -> GameObject& { return BuildBird(e, *kit); }));
    // The row keeps a pointer to the library's bird template, so that template has to stay at the
    // same address for as long as rows use it.
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::BirdsRow>(
                         "Obstacle_BirdsRow", kit, [&bird](Unique::BirdsRow& row) { row.birdPrefab = &bird; },
                         BuildBirdsRow));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Common::ClassicObstacle>(
                         "Obstacle_Crane", kit, [](Common::ClassicObstacle&) {}, BuildCrane));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::SpaceShip>(
                         "Obstacle_SpaceShip", kit, [](Unique::SpaceShip&) {}, BuildSpaceShip));
}

}  // namespace content
