#include <cmath>

#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::CapsuleShape;
using platform::Color;
using platform::CylinderShape;
using platform::SphereShape;
using platform::TorusShape;
using platform::Vector3;
namespace math = platform::math;

constexpr Color kHills[] = {{1.0f, 0.62f, 0.78f, 1.0f},
                            {0.5f, 0.88f, 0.74f, 1.0f},
                            {0.74f, 0.62f, 0.96f, 1.0f},
                            {1.0f, 0.84f, 0.48f, 1.0f}};
constexpr Color kCandies[] = {{0.98f, 0.32f, 0.48f, 1.0f},
                              {0.36f, 0.68f, 1.0f, 1.0f},
                              {1.0f, 0.6f, 0.2f, 1.0f},
                              {0.62f, 0.38f, 0.92f, 1.0f}};
constexpr Color kWhite{1.0f, 0.98f, 0.96f, 1.0f};
constexpr Color kFrosting{1.0f, 0.82f, 0.88f, 1.0f};
constexpr float kFoot = -40.0f;
// The frosted ground the near hills sit on; its far edge shows a little under the player's feet and
// hides the feet of the farther hills.
constexpr float kGroundNear = 14.0f;
constexpr float kGroundFar = 20.0f;
const float kGround = SceneryTile::HeightShowing(kGroundNear, -2.4f);
constexpr Color kCaneRed{0.92f, 0.2f, 0.26f, 1.0f};

// Round things face the camera: a disc's axis along the view, turned 65 degrees from the level.
const platform::Quaternion kFacing = math::Euler({90.0f, -65.0f, 0.0f});

// A round hill sunk in the ground, its top showing `above` metres over the player's feet.
void Hill(SceneryTile& tile, float back, float z, float above, float radius) {
    const float top = SceneryTile::HeightShowing(back, above);
    platform::GameObject& hill =
        tile.Add("Hill", SphereShape{1.0f, 20, 10}, kHills[tile.Pick(4)], {-back, top - radius * 0.7f, z});
    hill.transform().SetLocalScale({radius, radius * 0.7f, radius * 1.3f});
}

// A lollipop stuck in the ground: a stick and a round candy with a white swirl.
void Lollipop(SceneryTile& tile, float back, float z, float above, const Color& candy) {
    const float radius = tile.Random(0.45f, 0.65f);
    platform::GameObject& pop =
        tile.Group("Lollipop", {-back, SceneryTile::HeightShowing(back, above) - radius, z});
    constexpr float kStick = 3.0f;
    tile.Add("Stick", CylinderShape{0.04f, kStick, 8}, kWhite, {0.0f, -kStick / 2.0f, 0.0f}, math::Identity(),
             &pop);
    tile.Add("Candy", CylinderShape{radius, 0.12f, 28}, candy, Vector3(0.0f), kFacing, &pop);
    const Vector3 front = kFacing * Vector3(0.0f, -0.07f, 0.0f);
    tile.Add("Swirl", TorusShape{radius * 0.6f, radius * 0.11f, 24, 6}, kWhite, front, kFacing, &pop);
    tile.Add("Middle", CylinderShape{radius * 0.2f, 0.13f, 12}, kWhite, Vector3(0.0f), kFacing, &pop);
}

// A striped candy cane, its hook bent to one side over the top.
void Cane(SceneryTile& tile, float back, float z, float above) {
    platform::GameObject& cane = tile.Group("Cane", {-back, SceneryTile::HeightShowing(back, above), z});
    constexpr float kBend = 0.3f;
    constexpr float kStripe = 0.4f;
    constexpr float kRadius = 0.1f;
    for (int i = 0; i < 7; ++i)
        tile.Add("Stripe", CylinderShape{kRadius, kStripe, 10}, i % 2 ? kWhite : kCaneRed,
                 {0.0f, -kBend - kStripe * (static_cast<float>(i) + 0.5f), 0.0f}, math::Identity(), &cane);
    // The hook: three short pieces round a half circle from the stick's top.
    const float side = tile.Pick(2) ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i) {
        const float degrees = 150.0f - 60.0f * static_cast<float>(i);
        const float angle = glm::radians(degrees);
        const Vector3 at{0.0f, -kBend + kBend * std::sin(angle), side * (kBend + kBend * std::cos(angle))};
        tile.Add("Hook", CapsuleShape{kRadius, 0.42f, 10, 3}, i % 2 ? kWhite : kCaneRed, at,
                 math::Euler({-side * degrees, 0.0f, 0.0f}), &cane);
    }
}

}  // namespace

// Rolling candy hills on frosted ground, lollipops and candy canes standing among them.
void BuildLollipopsTile(SceneryTile& tile) {
    const float depth = kGround - kFoot;
    tile.Add("Ground", BoxShape{{kGroundFar - kGroundNear, depth, SceneryTile::kLength + 0.02f}}, kFrosting,
             {-(kGroundNear + kGroundFar) / 2.0f, kGround - depth / 2.0f, SceneryTile::kLength / 2.0f});
    struct Rise {
        float back;
        float lowest;
        float highest;
        float minRadius;
        float maxRadius;
    };
    for (const Rise& rise : {Rise{29.0f, 0.2f, 1.6f, 1.6f, 2.4f}, Rise{21.5f, -0.6f, 0.8f, 1.1f, 1.7f},
                             Rise{15.5f, -1.4f, -0.2f, 0.8f, 1.3f}}) {
        float z = tile.Random(0.0f, 1.0f);
        while (z < SceneryTile::kLength) {
            const float radius = tile.Random(rise.minRadius, rise.maxRadius);
            Hill(tile, rise.back + tile.Random(-1.0f, 1.0f), z + radius,
                 tile.Random(rise.lowest, rise.highest), radius);
            z += 2.0f * radius * tile.Random(0.8f, 1.2f);
        }
    }
    // Two sweets a tile: a lollipop and then, as often as not, a cane in place of a second one.
    const int firstCandy = tile.Pick(4);
    for (int i = 0; i < 2; ++i) {
        const float back = tile.Random(17.0f, 22.0f);
        const float z = 2.5f + 5.0f * static_cast<float>(i) + tile.Random(-1.0f, 1.0f);
        if (i == 0 || tile.Pick(2) == 0)
            Lollipop(tile, back, z, tile.Random(0.2f, 1.2f), kCandies[(firstCandy + i) % 4]);
        else
            Cane(tile, back, z, tile.Random(0.4f, 1.2f));
    }
}

}  // namespace content
