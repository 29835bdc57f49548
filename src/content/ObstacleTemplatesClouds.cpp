/*
 * Builds a fan, a hot air balloon, a rainbow and a leaping shark from primitive shapes and
 * registers each as an obstacle template. RegisterCloudsObstacles passes every builder to
 * ObstacleTemplate with a small setup function, which only the balloon uses, to raise itself.
 * Three of the builders put a motion component on a child group and hand it to MoveWhileShown; the
 * rainbow stands still. The fan also carries a trigger volume whose FanTrigger applies the wind,
 * separate from the solid housing.
 */
#include <cmath>
#include <numbers>

#include "content/ObstacleBuilder.h"
#include "content/Templates.h"
#include "game/Obstacles/Common/ClassicObstacle.h"
#include "game/Obstacles/Helpers/FanTrigger.h"
#include "game/Obstacles/Motion/Bob.h"
#include "game/Obstacles/Motion/Leap.h"
#include "game/Obstacles/Motion/Spinner.h"
#include "game/Obstacles/Unique/Fan.h"
#include "game/Obstacles/Unique/Rainbow.h"
#include "game/Obstacles/Unique/Shark.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CompoundCollider.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector3;
namespace math = platform::math;
namespace Common = VALMOR::Obstacles::Common;
namespace Helpers = VALMOR::Obstacles::Helpers;
namespace Unique = VALMOR::Obstacles::Unique;
namespace Motion = VALMOR::Obstacles::Motion;

constexpr Color kFanBody{0.3f, 0.6f, 0.95f, 1.0f};
constexpr Color kFanBlade{0.95f, 0.95f, 1.0f, 1.0f};
constexpr Color kWind{0.85f, 0.95f, 1.0f, 0.18f};
constexpr Color kPost{0.45f, 0.48f, 0.58f, 1.0f};
constexpr Color kEnvelope{0.98f, 0.36f, 0.32f, 1.0f};
constexpr Color kEnvelopeBand{1.0f, 0.86f, 0.24f, 1.0f};
constexpr Color kBasket{0.66f, 0.42f, 0.2f, 1.0f};
constexpr Color kRope{0.4f, 0.3f, 0.2f, 1.0f};
constexpr Color kCloud{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRainbow[] = {{0.6f, 0.35f, 0.95f, 1.0f}, {0.25f, 0.5f, 1.0f, 1.0f},
                              {0.3f, 0.85f, 0.4f, 1.0f},  {1.0f, 0.9f, 0.2f, 1.0f},
                              {1.0f, 0.6f, 0.15f, 1.0f},  {0.95f, 0.25f, 0.25f, 1.0f}};
constexpr Color kSharkBack{0.45f, 0.55f, 0.68f, 1.0f};
constexpr Color kSharkBelly{0.92f, 0.94f, 0.97f, 1.0f};
constexpr Color kEye{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kWater{0.2f, 0.6f, 0.95f, 0.45f};

// A fan under the apex blowing up toward the path: the wind column is the fan's trigger.
void BuildFan(ObstacleBuilder& b, GameObject& root, Unique::Fan& fan) {
    // Housing, guard, post, rotor and wind are all placed from this height, so changing it moves
    // the fan as a whole. The post's top, at -1.9, ends just inside the housing, whose underside
    // is at -1.925.
    constexpr float kFanHeight = -1.8f;
    b.Solid(root, "Housing", platform::CylinderShape{0.8f, 0.25f, 24}, kFanBody, {0.0f, kFanHeight, 0.0f});
    b.Look(root, "Guard", platform::TorusShape{0.8f, 0.07f, 24, 8}, kFanBody,
           {0.0f, kFanHeight + 0.16f, 0.0f});
    b.Solid(root, "Post", platform::BoxShape{{0.25f, 5.0f, 0.25f}}, kPost, {0.0f, kFanHeight - 2.6f, 0.0f});
    GameObject& rotor = b.Group(root, "Rotor", {0.0f, kFanHeight + 0.17f, 0.0f});
    for (int i = 0; i < 4; ++i) {
        // A blade 0.66 long centred 0.36 out runs from 0.03 to 0.69, inside the guard's radius of
        // 0.8. The yaw is negative because a positive turn about y takes +x towards -z, while the
        // centres go round from +x towards +z: blade 1 sits at z = 0.36 and needs -90 degrees to
        // lie along its radius.
        b.Look(rotor, "Blade", platform::BoxShape{{0.66f, 0.03f, 0.2f}}, kFanBlade,
               {0.36f * std::cos(i * std::numbers::pi_v<float> / 2.0f), 0.0f,
                0.36f * std::sin(i * std::numbers::pi_v<float> / 2.0f)},
               math::Euler({12.0f, -90.0f * static_cast<float>(i), 0.0f}));
    }
    b.Look(rotor, "Hub", platform::SphereShape{0.12f, 12, 6}, kFanBody);
    auto& spinner = rotor.AddComponent<Motion::Spinner>();
    spinner.axis = math::kUp;
    spinner.degreesPerSecond = 540.0f;
    MoveWhileShown(fan, spinner);

    // The wind ends under the reference throw: a good throw flies over it, a low one is lifted.
    constexpr float kWindHeight = 1.15f;
    // The column starts at -1.8 + 0.15 = -1.65, and half its height is added to get the centre,
    // -1.075. Its top is then at -0.5, and a change of kWindHeight moves only that top.
    GameObject& wind = b.Group(root, "Wind", {0.0f, kFanHeight + 0.15f + kWindHeight / 2.0f, 0.0f});
    auto& volume = wind.AddComponent<platform::BoxCollider>();
    volume.SetSize({1.4f, kWindHeight, 1.0f});
    // As a trigger the box lets the ball pass and only reports it. FanTrigger has to sit on this
    // same object to get those reports.
    volume.SetTrigger(true);
    wind.AddComponent<Helpers::FanTrigger>().forceWorldDirection = math::kUp;
    // The drawn column is round and 1.2 wide, so it only roughly matches the 1.4 by 1.0 box that
    // does the work.
    b.Look(wind, "Draught", platform::CylinderShape{0.6f, kWindHeight, 20}, kWind);
}

// A balloon whose basket floats just above the apex, bobbing gently while shown.
void BuildHotAirBalloon(ObstacleBuilder& b, GameObject& root, Common::ClassicObstacle& balloon) {
    GameObject& floating = b.Group(root, "Float");
    b.Kinematic(floating);
    b.Solid(floating, "Basket", platform::BoxShape{{0.5f, 0.4f, 0.5f}}, kBasket);
    for (const float x : {-0.2f, 0.2f}) {
        for (const float z : {-0.2f, 0.2f}) {
            // The ropes run from 0.175 to 0.925, so their ends are hidden in the basket, whose top
            // is at 0.2, and in the envelope, which starts at 0.8.
            b.Look(floating, "Rope", platform::BoxShape{{0.02f, 0.75f, 0.02f}}, kRope, {x, 0.55f, z});
        }
    }
    // Turned upside down so that the wide end meets the envelope and the narrow end points at the
    // basket.
    b.Look(floating, "Skirt", platform::ConeShape{0.5f, 0.5f, 16}, kEnvelope, {0.0f, 1.0f, 0.0f},
           math::Euler({180.0f, 0.0f, 0.0f}));
    b.Solid(floating, "Envelope", platform::SphereShape{0.95f, 20, 12}, kEnvelope, {0.0f, 1.75f, 0.0f});
    b.Look(floating, "Band", platform::TorusShape{0.95f, 0.07f, 28, 8}, kEnvelopeBand, {0.0f, 1.75f, 0.0f});
    // With the offset of 1.45 set at registration the basket's underside rests at 1.25; a full 0.2
    // downwards still leaves it at 1.05.
    auto& bob = floating.AddComponent<Motion::Bob>();
    bob.offset = {0.0f, 0.2f, 0.0f};
    bob.period = 3.0f;
    MoveWhileShown(balloon, bob);
}

// An arch of bands across the path, standing on two clouds; the throw passes under it.
void BuildRainbow(ObstacleBuilder& b, GameObject& root, Unique::Rainbow&) {
    GameObject& arch = b.Group(root, "Arch", {0.0f, -0.1f, 0.0f});
    constexpr int kSegments = 14;
    constexpr float kInner = 1.35f;
    constexpr float kBand = 0.1f;
    auto& collider = arch.AddComponent<platform::CompoundCollider>();
    // Radius of the middle of the six bands, 1.35 + 0.3 = 1.65. The 3.0 is half the band count, so
    // it has to change together with the loop bound and the size of kRainbow.
    const float middle = kInner + kBand * 3.0f;
    for (int i = 0; i < kSegments; ++i) {
        // The half step centres each segment in its share of the half circle: with 14 segments of
        // about 12.9 degrees the first is at 6.4 and the last at 173.6, so the arch ends level at
        // both feet.
        const float angle = std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kSegments;
        const platform::Quaternion turn = math::Euler({0.0f, 0.0f, glm::degrees(angle)});
        const Vector3 radial{std::cos(angle), std::sin(angle), 0.0f};
        for (int band = 0; band < 6; ++band) {
            // Each box is as long as the chord its segment cuts at the band's own radius, about
            // 0.31 for the innermost at 1.4 and 0.43 for the outermost at 1.9. The extra 0.02
            // closes the wedge that would open between neighbours at their outer edges.
            const float radius = kInner + kBand * (static_cast<float>(band) + 0.5f);
            const float length =
                2.0f * radius * std::sin(std::numbers::pi_v<float> / (2.0f * kSegments)) + 0.02f;
            b.Look(arch, "Band", platform::BoxShape{{kBand, length, 0.25f}}, kRainbow[band], radius * radial,
                   turn);
        }
        // One capsule per segment stands for all six bands: its radius of 0.3 is half their total
        // width, and its length is the chord at the middle radius plus 0.6 for the two round ends.
        // Neighbouring capsules therefore overlap and leave no gap.
        collider.AddCapsule(
            middle * radial, turn, 3.0f * kBand,
            2.0f * middle * std::sin(std::numbers::pi_v<float> / (2.0f * kSegments)) + 6.0f * kBand, 1);
    }
    b.Mark(arch, ObstacleTouch::Solid);
    for (const float side : {-1.0f, 1.0f}) {
        // The clouds are only looks and hide the feet of the arch, at x = 1.65 on either side.
        b.Look(arch, "Cloud", platform::SphereShape{0.45f, 14, 8}, kCloud, {side * middle, -0.1f, 0.0f});
        b.Look(arch, "Cloud", platform::SphereShape{0.32f, 14, 8}, kCloud,
               {side * (middle + 0.45f), -0.2f, 0.1f});
        b.Look(arch, "Cloud", platform::SphereShape{0.3f, 14, 8}, kCloud,
               {side * (middle - 0.4f), -0.25f, -0.1f});
    }
}

// A shark that leaps out of a patch of water across the path and back while shown.
void BuildShark(ObstacleBuilder& b, GameObject& root, Unique::Shark& shark) {
    b.Look(root, "Water", platform::CylinderShape{3.6f, 0.06f, 32}, kWater, {0.0f, -1.6f, 0.0f});
    // At this height the body's top is at -1.7, under the water at -1.6.
    GameObject& leaper = b.Group(root, "Leaper", {0.0f, -2.0f, 0.0f});
    b.Kinematic(leaper);
    // A capsule stands along y, so a quarter turn lays it along x; the eyes at +0.6 and the tail
    // at -1.0 make +x the front.
    const platform::Quaternion alongX = math::Euler({0.0f, 0.0f, 90.0f});
    b.Solid(leaper, "Body", platform::CapsuleShape{0.3f, 1.7f, 16, 4}, kSharkBack, Vector3(0.0f), alongX);
    b.Look(leaper, "Belly", platform::CapsuleShape{0.24f, 1.4f, 16, 4}, kSharkBelly, {0.05f, -0.1f, 0.0f},
           alongX);
    b.Look(leaper, "Fin", platform::ConeShape{0.18f, 0.45f, 8}, kSharkBack, {-0.05f, 0.42f, 0.0f});
    b.Look(leaper, "Tail", platform::ConeShape{0.22f, 0.5f, 8}, kSharkBack, {-1.0f, 0.1f, 0.0f},
           math::Euler({0.0f, 0.0f, 60.0f}));
    for (const float side : {-1.0f, 1.0f}) {
        b.Look(leaper, "Eye", platform::SphereShape{0.05f, 8, 4}, kEye, {0.6f, 0.08f, side * 0.22f});
        // The pitch is mirrored with the side so that both fins droop outwards.
        b.Look(leaper, "SideFin", platform::BoxShape{{0.3f, 0.04f, 0.3f}}, kSharkBack,
               {0.2f, -0.18f, side * 0.3f}, math::Euler({side * 25.0f, 0.0f, 0.0f}));
    }
    // The span of 6.0 is less than the water's width of 7.2. A rise of 3.3 from -2.0 would bring
    // the body's centre to 1.3, above the apex.
    auto& leap = leaper.AddComponent<Motion::Leap>();
    leap.span = 6.0f;
    leap.height = 3.3f;
    leap.duration = 1.5f;
    leap.pause = 1.5f;
    MoveWhileShown(shark, leap);
}

}  // namespace

void RegisterCloudsObstacles(ContentLibrary& library, const std::shared_ptr<ShapeKit>& kit) {
    library.Register(TemplateKind::Obstacle, ObstacleTemplate<Unique::Fan>(
                                                 "Obstacle_Fan", kit, [](Unique::Fan&) {}, BuildFan));
    // Raised so that the basket clears the apex even at the bottom of its bob.
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Common::ClassicObstacle>(
                         "Obstacle_HotAirBalloon", kit, [](Common::ClassicObstacle& o) { o.yOffset = 1.45f; },
                         BuildHotAirBalloon));
    library.Register(TemplateKind::Obstacle,
                     ObstacleTemplate<Unique::Rainbow>(
                         "Obstacle_Rainbow", kit, [](Unique::Rainbow&) {}, BuildRainbow));
    library.Register(TemplateKind::Obstacle, ObstacleTemplate<Unique::Shark>(
                                                 "Obstacle_Shark", kit, [](Unique::Shark&) {}, BuildShark));
}

}  // namespace content
