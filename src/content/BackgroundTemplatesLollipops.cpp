#include <cmath>

#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::CapsuleShape;
using platform::Color;
using platform::CylinderShape;
using platform::SphereShape;
using platform::TorusShape;
using platform::Vector3;
namespace math = platform::math;

constexpr Color kHills[] = {{1.0f, 0.72f, 0.82f, 1.0f},
                            {0.62f, 0.9f, 0.8f, 1.0f},
                            {0.8f, 0.72f, 0.96f, 1.0f},
                            {1.0f, 0.9f, 0.62f, 1.0f}};
constexpr Color kCandies[] = {{0.98f, 0.3f, 0.45f, 1.0f},
                              {0.35f, 0.7f, 1.0f, 1.0f},
                              {1.0f, 0.62f, 0.2f, 1.0f},
                              {0.6f, 0.35f, 0.9f, 1.0f}};
constexpr Color kWhite{1.0f, 0.98f, 0.96f, 1.0f};
constexpr Color kCaneRed{0.92f, 0.18f, 0.25f, 1.0f};

// Faces the camera: a disc's axis along the view.
const platform::Quaternion kFacing = math::Euler({90.0f, -65.0f, 0.0f});

// A round hill sunk in the ground, its top showing `above` metres over the player's feet.
void Hill(SceneryTile& tile, float back, float z, float above, float radius) {
    const float top = SceneryTile::HeightShowing(back, above);
    platform::GameObject& hill =
        tile.Add("Hill", SphereShape{1.0f, 28, 14}, kHills[tile.Pick(4)], {-back, top - radius * 0.8f, z});
    hill.transform().SetLocalScale({radius, radius * 0.8f, radius * 1.3f});
}

// A lollipop stuck in the ground: a stick and a round candy with a swirl.
void Lollipop(SceneryTile& tile, float back, float z, float above) {
    const float top = SceneryTile::HeightShowing(back, above);
    const float radius = tile.Random(1.3f, 1.8f);
    const float stick = 7.0f;
    platform::GameObject& pop = tile.Group("Lollipop", {-back, top - radius, z});
    tile.Add("Stick", CylinderShape{0.14f, stick, 10}, kWhite, {0.0f, -stick / 2.0f, 0.0f}, math::Identity(),
             &pop);
    const Color& candy = kCandies[tile.Pick(4)];
    tile.Add("Candy", CylinderShape{radius, 0.4f, 28}, candy, Vector3(0.0f), kFacing, &pop);
    const Vector3 front = kFacing * Vector3(0.0f, -0.22f, 0.0f);
    tile.Add("Swirl", TorusShape{radius * 0.62f, radius * 0.12f, 24, 8}, kWhite, front, kFacing, &pop);
    tile.Add("Centre", CylinderShape{radius * 0.22f, 0.42f, 16}, kWhite, front * 0.5f, kFacing, &pop);
}

// A striped candy cane, its hook to one side.
void Cane(SceneryTile& tile, float back, float z, float above) {
    const float top = SceneryTile::HeightShowing(back, above);
    platform::GameObject& cane = tile.Group("Cane", {-back, top, z});
    const float stripe = 1.1f;
    for (int i = 0; i < 6; ++i)
        tile.Add("Stripe", CylinderShape{0.28f, stripe, 12}, i % 2 ? kWhite : kCaneRed,
                 {0.0f, -0.9f - stripe * (static_cast<float>(i) + 0.5f), 0.0f}, math::Identity(), &cane);
    // The hook: three short pieces round a half circle over the stick's top, to one side.
    const float side = tile.Pick(2) ? 1.0f : -1.0f;
    constexpr float kBend = 0.9f;
    for (int i = 0; i < 3; ++i) {
        const float degrees = 150.0f - 60.0f * static_cast<float>(i);
        const float angle = glm::radians(degrees);
        const Vector3 at{0.0f, -kBend + kBend * std::sin(angle), side * (kBend + kBend * std::cos(angle))};
        tile.Add("Hook", CapsuleShape{0.28f, 1.2f, 12, 3}, i % 2 ? kWhite : kCaneRed, at,
                 math::Euler({-side * degrees, 0.0f, 0.0f}), &cane);
    }
}

}  // namespace

// Candy hills with lollipops and canes standing among them.
void BuildLollipopsTile(SceneryTile& tile) {
    for (const float back : {44.0f, 30.0f, 20.0f}) {
        float z = tile.Random(0.0f, 4.0f);
        while (z < SceneryTile::kLength) {
            const float radius = tile.Random(4.0f, 7.0f) * back / 30.0f;
            Hill(tile, back + tile.Random(-2.0f, 2.0f), z + radius, tile.Random(-1.5f, 3.0f), radius);
            z += 2.0f * radius * tile.Random(0.9f, 1.3f);
        }
    }
    for (int i = 0; i < 3; ++i)
        Lollipop(tile, tile.Random(18.0f, 28.0f),
                 6.0f + 13.0f * static_cast<float>(i) + tile.Random(-2.0f, 2.0f), tile.Random(2.5f, 5.0f));
    for (int i = 0; i < 2; ++i)
        Cane(tile, tile.Random(20.0f, 30.0f),
             12.0f + 16.0f * static_cast<float>(i) + tile.Random(-3.0f, 3.0f), tile.Random(2.0f, 4.0f));
}

}  // namespace content
