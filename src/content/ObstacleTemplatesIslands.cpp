/*
 * Builds a floating plank, three kinds of plank with a ring, a round slatted wall and four
 * windmills, and registers them as obstacle templates. The ring planks share one builder, as do
 * the windmills; PlankWithRingTemplate and WindmillTemplate bind the values that tell the variants
 * apart. RegisterIslandsObstacles holds those values, so a new variant of either needs only
 * another registration there. The hanging ring and the windmill rotors move, each from a group of
 * its own driven through MoveWhileShown.
 */
#include <cmath>
#include <numbers>

#include "content/ObstacleBuilder.h"
#include "content/Templates.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Motion/Swing.h"
#include "game/Obstacles/Unique/Plank.h"
#include "game/Obstacles/Unique/PlankWithRing.h"
#include "game/Obstacles/Unique/RoundRingWall.h"
#include "game/Obstacles/Unique/WindmillScrew.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;
namespace Unique = VALMOR::Obstacles::Unique;
namespace Motion = VALMOR::Obstacles::Motion;

constexpr Color kWood{0.8f, 0.55f, 0.3f, 1.0f};
constexpr Color kWoodDark{0.58f, 0.36f, 0.18f, 1.0f};
constexpr Color kRingColors[] = {
    {1.0f, 0.45f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.7f, 1.0f}, {0.95f, 0.3f, 0.6f, 1.0f}};
constexpr Color kLeaf{0.3f, 0.78f, 0.35f, 1.0f};
constexpr Color kWallColors[] = {{0.98f, 0.88f, 0.6f, 1.0f}, {0.35f, 0.75f, 0.9f, 1.0f}};
constexpr Color kMillTower{0.95f, 0.93f, 0.88f, 1.0f};
constexpr Color kMillRoof{0.85f, 0.3f, 0.25f, 1.0f};
constexpr Color kSail{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSailTip{0.95f, 0.35f, 0.3f, 1.0f};

// A wooden plank floating under the apex, a tuft of leaves at one end: the throw skims over it.
void BuildPlank(ObstacleBuilder& b, GameObject& root, Unique::Plank&) {
    GameObject& plank =
        b.Solid(root, "Plank", platform::BoxShape{{2.6f, 0.12f, 0.9f}}, kWood, {0.0f, -0.5f, 0.0f});
    for (const float x : {-0.9f, 0.9f}) {
        // Battens and leaves are children of the plank, so their places count from its centre. The
        // battens stop 0.01 below the plank's top, which stays flat, and show at the underside and
        // the edges.
        b.Look(plank, "Batten", platform::BoxShape{{0.14f, 0.14f, 0.92f}}, kWoodDark, {x, -0.02f, 0.0f});
    }
    b.Look(plank, "Leaves", platform::SphereShape{0.22f, 10, 6}, kLeaf, {1.1f, 0.16f, 0.25f});
}

// Chooses what holds the ring. In each case the ring's centre at rest is the origin of the Mount
// group, so the opening stays in the same place whichever is picked.
enum class RingMount { Posts, CentrePost, Hanging };

// A plank with a ring standing on it (on two posts or one) or hanging under it; the ring's opening
// is over the apex, so a good throw flies straight through.
void BuildPlankWithRing(ObstacleBuilder& b, GameObject& root, Unique::PlankWithRing& obstacle,
                        RingMount mount, float radius, const Color& color) {
    GameObject& base = b.Group(root, "Mount", {0.0f, kRingRise, 0.0f});
    constexpr float kTube = 0.07f;
    // There is no default case, so a new RingMount value without a case of its own would leave the
    // mount empty.
    switch (mount) {
        case RingMount::Posts:
            // The plank's depth follows the radius: for 0.75 its centre is at -1.1 and its top at
            // -1.04, below the ring's lowest point at -0.82.
            b.Solid(base, "Plank", platform::BoxShape{{2.4f, 0.12f, 0.7f}}, kWood,
                    {0.0f, -radius - 0.35f, 0.0f});
            for (const float side : {-1.0f, 1.0f}) {
                b.Solid(base, "Post", platform::BoxShape{{0.1f, 0.35f, 0.1f}}, kWoodDark,
                        {side * (radius + 0.02f), -radius - 0.15f, 0.0f});
            }
            b.Ring(base, "Ring", radius, kTube, color, Vector3(0.0f), FacingZ());
            break;
        case RingMount::CentrePost:
            b.Solid(base, "Plank", platform::BoxShape{{0.9f, 0.12f, 1.4f}}, kWood,
                    {0.0f, -radius - 0.7f, 0.0f});
            // For a radius of 0.7 the post runs from -1.375 to -0.725, so its foot is sunk in the
            // plank and its head in the ring's tube.
            b.Solid(base, "Post", platform::BoxShape{{0.12f, 0.65f, 0.12f}}, kWoodDark,
                    {0.0f, -radius - 0.35f, 0.0f});
            b.Ring(base, "Ring", radius, kTube, color, Vector3(0.0f), FacingZ());
            b.Look(base, "Flag", platform::BoxShape{{0.3f, 0.2f, 0.02f}}, kRingColors[0],
                   {radius + 0.2f, radius * 0.7f, 0.0f});
            break;
        case RingMount::Hanging: {
            const float above = radius + 0.45f;
            b.Solid(base, "Plank", platform::BoxShape{{2.2f, 0.12f, 0.6f}}, kWood, {0.0f, above, 0.0f});
            // The pivot lies in the plank and the ring hangs the same distance below it, 0.75 +
            // 0.45 = 1.2, which brings the ring back to the mount's origin. The plank belongs to
            // the mount and stays still while ropes and ring turn about the pivot. Swinging about
            // the x axis moves the ring along the throw: 9 degrees shift its centre by about 0.19.
            GameObject& pivot = b.Group(base, "Pivot", {0.0f, above, 0.0f});
            b.Kinematic(pivot);
            for (const float side : {-1.0f, 1.0f}) {
                b.Look(pivot, "Rope", platform::BoxShape{{0.03f, 0.5f, 0.03f}}, kWoodDark,
                       {side * radius * 0.6f, -0.25f, 0.0f});
            }
            b.Ring(pivot, "Ring", radius, kTube, color, {0.0f, -above, 0.0f}, FacingZ());
            auto& swing = pivot.AddComponent<Motion::Swing>();
            swing.axis = math::kRight;
            swing.amplitudeDegrees = 9.0f;
            swing.period = 2.6f;
            MoveWhileShown(obstacle, swing);
            break;
        }
    }
}

// A low round wall of slats around the stand's ring, open at the back where the stand's arm is;
// a ball that drops in from above misses it, one that glances off it still pays.
void BuildRoundRingWall(ObstacleBuilder& b, GameObject& root, Unique::RoundRingWall&) {
    constexpr int kSlats = 20;
    constexpr float kRadius = 0.72f;
    for (int i = 0; i < kSlats; ++i) {
        // Counted from +z in steps of 18 degrees. The test below drops slats whose cosine is over
        // 0.7, that is within about 45.6 degrees of +z: numbers 0, 1, 2, 18 and 19, leaving 15
        // standing. Slat 3, at 54 degrees with a cosine of 0.59, is the first one kept.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSlats;
        // +z is where the stand stands.
        if (std::cos(angle) > 0.7f) continue;
        // Sine gives x and cosine gives z, so the yaw is the angle itself and turns each slat's
        // thin side outwards. Neighbours are about 0.225 apart on the circle, so slats 0.22 wide
        // nearly close the wall.
        b.Solid(root, "Slat", platform::BoxShape{{0.22f, 0.7f, 0.06f}}, kWallColors[i % 2],
                {kRadius * std::sin(angle), -0.2f, kRadius * std::cos(angle)},
                math::Euler({0.0f, glm::degrees(angle), 0.0f}), ObstacleTouch::Board);
    }
}

// A windmill whose hub is a little under the apex: its sails sweep the path, leaving gaps to throw
// through; they turn while shown.
void BuildWindmill(ObstacleBuilder& b, GameObject& root, Unique::WindmillScrew& mill, int sails,
                   float degreesPerSecond) {
    // Tight behind the sails and under the hub: on short steps the arc comes down steeply behind it.
    b.Solid(root, "Tower", platform::BoxShape{{0.5f, 7.0f, 0.5f}}, kMillTower, {0.0f, -3.75f, 0.3f});
    // Sits right on the tower, whose top is at -3.75 + 3.5 = -0.25.
    b.Solid(root, "Cap", platform::BoxShape{{0.4f, 0.4f, 0.5f}}, kMillRoof, {0.0f, -0.05f, 0.3f});
    // The rotor must stay in front of the tower: the sails' back is at z = -0.025 and the tower's
    // front at 0.05, so they pass with 0.075 to spare.
    GameObject& rotor = b.Group(root, "Rotor", {0.0f, 0.0f, -0.05f});
    b.Kinematic(rotor);
    b.Look(rotor, "Hub", platform::ConeShape{0.16f, 0.3f, 12}, kMillRoof, {0.0f, 0.0f, -0.1f},
           math::Euler({-90.0f, 0.0f, 0.0f}));
    for (int i = 0; i < sails; ++i) {
        // Shares the full turn evenly: four sails stand at 0, 90, 180 and 270 degrees, two at 0
        // and 180. Each arm is a turned group, so its sail and tip are placed as if it pointed
        // straight up, with the sail reaching from 0.2 to 2.0.
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(sails);
        GameObject& arm = b.Group(rotor, "Arm", Vector3(0.0f), math::Euler({0.0f, 0.0f, degrees}));
        b.Solid(arm, "Sail", platform::BoxShape{{0.34f, 1.8f, 0.05f}}, kSail, {0.0f, 1.1f, 0.0f});
        b.Look(arm, "Tip", platform::BoxShape{{0.35f, 0.3f, 0.06f}}, kSailTip, {0.0f, 2.05f, 0.0f});
    }
    auto& spinner = rotor.AddComponent<Motion::Spinner>();
    spinner.axis = math::kForward;
    spinner.degreesPerSecond = degreesPerSecond;
    MoveWhileShown(mill, spinner);
}

// Mount, radius and colour are captured by value, because the builder is kept in the template and
// may run after this function has returned; a captured reference to the colour could dangle by
// then.
platform::Template PlankWithRingTemplate(const char* name, const std::shared_ptr<ShapeKit>& kit,
                                         RingMount mount, float radius, const Color& color) {
    return ObstacleTemplate<Unique::PlankWithRing>(
        name, kit, [](Unique::PlankWithRing&) {},
        [mount, radius, color](ObstacleBuilder& b, GameObject& root, Unique::PlankWithRing& o) {
            BuildPlankWithRing(b, root, o, mount, radius, color);
        });
}

// Binds the sail count and the speed by value in the same way.
platform::Template WindmillTemplate(const char* name, const std::shared_ptr<ShapeKit>& kit, int sails,
                                    float degreesPerSecond) {
    return ObstacleTemplate<Unique::WindmillScrew>(
        name, kit, [](Unique::WindmillScrew&) {},
        [sails, degreesPerSecond](ObstacleBuilder& b, GameObject& root, Unique::WindmillScrew& mill) {
            BuildWindmill(b, root, mill, sails, degreesPerSecond);
        });
}

}  // namespace

void RegisterIslandsObstacles(ContentLibrary& library, const std::shared_ptr<ShapeKit>& kit) {
    library.Register(TemplateKind::Obstacle, ObstacleTemplate<Unique::Plank>(
                                                 "Obstacle_Plank", kit, [](Unique::Plank&) {}, BuildPlank));
    library.Register(TemplateKind::Obstacle, PlankWithRingTemplate("Obstacle_PlankWithRing", kit,
                                                                   RingMount::Posts, 0.75f, kRingColors[0]));
    library.Register(
        TemplateKind::Obstacle,
        PlankWithRingTemplate("Obstacle_PlankWithRing_V2", kit, RingMount::CentrePost, 0.7f, kRingColors[1]));
    library.Register(
        TemplateKind::Obstacle,
        PlankWithRingTemplate("Obstacle_PlankWithRing_V3", kit, RingMount::Hanging, 0.75f, kRingColors[2]));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::RoundRingWall>(
                         "Obstacle_RoundRingWall", kit, [](Unique::RoundRingWall&) {}, BuildRoundRingWall));
    // Count and speed together set the rhythm. A sail passes a given point every 90 / 80 = 1.125
    // seconds here, every 2.25 for the slow and the half mill, and every 4.5 for the slow half
    // mill. The slow and the half mill share their timing, but the half mill's sails move twice as
    // fast with wider gaps between them.
    library.Register(TemplateKind::Obstacle, WindmillTemplate("Obstacle_Windmill", kit, 4, 80.0f));
    library.Register(TemplateKind::Obstacle, WindmillTemplate("Obstacle_WindmillSlow", kit, 4, 40.0f));
    library.Register(TemplateKind::Obstacle, WindmillTemplate("Obstacle_WindmillHalf", kit, 2, 80.0f));
    library.Register(TemplateKind::Obstacle, WindmillTemplate("Obstacle_WindmillHalfSlow", kit, 2, 40.0f));
}

}  // namespace content
