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

constexpr Color kSea{0.22f, 0.62f, 0.8f, 1.0f};
constexpr Color kSand{0.98f, 0.88f, 0.62f, 1.0f};
constexpr Color kGrass{0.42f, 0.78f, 0.42f, 1.0f};
constexpr Color kTrunk{0.62f, 0.45f, 0.28f, 1.0f};
constexpr Color kFronds[] = {{0.2f, 0.66f, 0.32f, 1.0f}, {0.28f, 0.74f, 0.3f, 1.0f}};
constexpr float kSeaNear = 14.0f;
constexpr float kSeaFar = 34.0f;
const float kSeaLevel = SceneryTile::HeightShowing(kSeaNear, 1.5f);

// A palm whose foot is at `foot`: a leaning trunk of three pieces and a crown of drooping fronds.
void Palm(SceneryTile& tile, const Vector3& foot, float height) {
    const float lean = tile.Random(-18.0f, 18.0f);
    platform::GameObject& palm = tile.Group("Palm", foot);
    Vector3 at{0.0f};
    const float piece = height / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float tilt = lean * static_cast<float>(i + 1) / 3.0f;
        const platform::Quaternion turn = math::Euler({tilt, 0.0f, 0.0f});
        const Vector3 up = turn * Vector3(0.0f, 1.0f, 0.0f);
        tile.Add("Trunk", CylinderShape{0.22f - 0.04f * static_cast<float>(i), piece * 1.05f, 10}, kTrunk,
                 at + 0.5f * piece * up, turn, &palm);
        at += piece * up;
    }
    const Color& frond = kFronds[tile.Pick(2)];
    for (int i = 0; i < 6; ++i) {
        const float heading = 60.0f * static_cast<float>(i) + tile.Random(-10.0f, 10.0f);
        const platform::Quaternion turn =
            math::Euler({0.0f, heading, 0.0f}) * math::Euler({25.0f, 0.0f, 0.0f});
        tile.Add("Frond", BoxShape{{0.7f, 0.12f, 2.4f}}, frond, at + turn * Vector3(0.0f, 0.0f, 1.1f), turn,
                 &palm);
    }
}

// A sandy island with a grassy top and a palm or two.
void Island(SceneryTile& tile, float back, float z, float radius) {
    platform::GameObject& sand = tile.Add("Island", SphereShape{1.0f, 24, 12}, kSand, {-back, kSeaLevel, z});
    sand.transform().SetLocalScale({radius, radius * 0.32f, radius * 1.4f});
    platform::GameObject& grass = tile.Add("Grass", SphereShape{1.0f, 20, 10}, kGrass,
                                           {-back - 0.2f * radius, kSeaLevel + 0.12f * radius, z});
    grass.transform().SetLocalScale({radius * 0.7f, radius * 0.25f, radius * 0.95f});
    const int palms = 1 + tile.Pick(2);
    for (int i = 0; i < palms; ++i)
        Palm(tile,
             {-back + tile.Random(-0.3f, 0.3f) * radius, kSeaLevel + 0.25f * radius,
              z + tile.Random(-0.5f, 0.5f) * radius},
             tile.Random(4.5f, 6.5f));
}

}  // namespace

// A sea reaching back from behind the play, with islands and their palms on it.
void BuildIslandsTile(SceneryTile& tile) {
    const float seaDepth = kSeaLevel + 45.0f;
    tile.Add("Sea", BoxShape{{kSeaFar - kSeaNear, seaDepth, SceneryTile::kLength + 0.02f}}, kSea,
             {-(kSeaNear + kSeaFar) / 2.0f, kSeaLevel - seaDepth / 2.0f, SceneryTile::kLength / 2.0f});
    float z = tile.Random(2.0f, 8.0f);
    while (z < SceneryTile::kLength - 4.0f) {
        const float radius = tile.Random(3.0f, 5.0f);
        Island(tile, tile.Random(19.0f, 30.0f), z + radius, radius);
        z += 2.0f * radius + tile.Random(4.0f, 10.0f);
    }
}

}  // namespace content
