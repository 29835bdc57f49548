#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;
using platform::CylinderShape;
using platform::SphereShape;
using platform::Vector3;
namespace math = platform::math;

constexpr Color kSea{0.2f, 0.6f, 0.82f, 1.0f};
constexpr Color kSand{0.98f, 0.88f, 0.6f, 1.0f};
constexpr Color kGrass{0.4f, 0.76f, 0.4f, 1.0f};
constexpr Color kFarIsland{0.46f, 0.66f, 0.5f, 1.0f};
constexpr Color kTrunk{0.6f, 0.44f, 0.28f, 1.0f};
constexpr Color kFronds[] = {{0.18f, 0.62f, 0.3f, 1.0f}, {0.26f, 0.7f, 0.28f, 1.0f}};
// The sea shows from a little under the player's feet to where its far edge meets the sky, low
// enough that even a landscape window keeps sky over it.
constexpr float kSeaNear = 14.0f;
constexpr float kSeaFar = 24.0f;
constexpr float kFoot = -40.0f;
const float kSeaLevel = SceneryTile::HeightShowing(kSeaNear, -0.4f);

// A palm whose foot is at `foot`: a leaning trunk of two pieces and a crown of drooping fronds.
void Palm(SceneryTile& tile, const Vector3& foot, float height) {
    const float lean = tile.Random(-22.0f, 22.0f);
    platform::GameObject& palm = tile.Group("Palm", foot);
    Vector3 at{0.0f};
    const float piece = height / 2.0f;
    for (int i = 0; i < 2; ++i) {
        const platform::Quaternion turn = math::Euler({lean * static_cast<float>(i + 1) / 2.0f, 0.0f, 0.0f});
        const Vector3 up = turn * Vector3(0.0f, 1.0f, 0.0f);
        tile.Add("Trunk", CylinderShape{0.07f - 0.015f * static_cast<float>(i), piece * 1.08f, 8}, kTrunk,
                 at + 0.5f * piece * up, turn, &palm);
        at += piece * up;
    }
    const Color& frond = kFronds[tile.Pick(2)];
    const float start = tile.Random(0.0f, 72.0f);
    for (int i = 0; i < 5; ++i) {
        const float heading = start + 72.0f * static_cast<float>(i);
        const platform::Quaternion turn =
            math::Euler({0.0f, heading, 0.0f}) * math::Euler({28.0f, 0.0f, 0.0f});
        tile.Add("Frond", BoxShape{{0.24f, 0.04f, 0.8f}}, frond, at + turn * Vector3(0.0f, 0.0f, 0.36f), turn,
                 &palm);
    }
}

// A sandy island with a grassy crown and a palm or two.
void Island(SceneryTile& tile, float back, float z, float radius) {
    platform::GameObject& sand = tile.Add("Island", SphereShape{1.0f, 20, 10}, kSand, {-back, kSeaLevel, z});
    sand.transform().SetLocalScale({radius, radius * 0.3f, radius * 1.5f});
    platform::GameObject& grass = tile.Add("Grass", SphereShape{1.0f, 16, 8}, kGrass,
                                           {-back - 0.15f * radius, kSeaLevel + 0.1f * radius, z});
    grass.transform().SetLocalScale({radius * 0.68f, radius * 0.24f, radius * 1.0f});
    const int palms = 1 + tile.Pick(2);
    for (int i = 0; i < palms; ++i)
        Palm(tile,
             {-back + tile.Random(-0.25f, 0.25f) * radius, kSeaLevel + 0.2f * radius,
              z + tile.Random(-0.6f, 0.6f) * radius},
             tile.Random(1.1f, 1.7f));
}

}  // namespace

// A sea reaching back from behind the play, islands with their palms on it, and now and then a
// bigger island far off in the haze.
void BuildIslandsTile(SceneryTile& tile) {
    const float depth = kSeaLevel - kFoot;
    tile.Add("Sea", BoxShape{{kSeaFar - kSeaNear, depth, SceneryTile::kLength + 0.02f}}, kSea,
             {-(kSeaNear + kSeaFar) / 2.0f, kSeaLevel - depth / 2.0f, SceneryTile::kLength / 2.0f});
    float z = tile.Random(0.0f, 2.0f);
    while (z < SceneryTile::kLength - 1.0f) {
        const float radius = tile.Random(0.7f, 1.3f);
        Island(tile, tile.Random(15.5f, 21.0f), z + radius, radius);
        z += 2.6f * radius + tile.Random(1.0f, 3.5f);
    }
    if (tile.Pick(2) == 0) {
        const float radius = tile.Random(1.2f, 1.8f);
        platform::GameObject& hill =
            tile.Add("FarIsland", SphereShape{1.0f, 20, 10}, kFarIsland,
                     {-kSeaFar + radius, kSeaLevel, tile.Random(2.0f, SceneryTile::kLength - 2.0f)});
        hill.transform().SetLocalScale({radius, radius * 0.5f, radius * 2.2f});
    }
}

}  // namespace content
