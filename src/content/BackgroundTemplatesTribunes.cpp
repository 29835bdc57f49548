#include <algorithm>

#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;
using platform::CylinderShape;

constexpr Color kSeats[] = {{0.3f, 0.5f, 0.9f, 1.0f}, {0.92f, 0.94f, 0.98f, 1.0f}};
constexpr Color kCrowd[] = {{0.95f, 0.35f, 0.3f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f},
                            {0.3f, 0.75f, 0.45f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f},
                            {0.4f, 0.55f, 0.95f, 1.0f}, {0.95f, 0.55f, 0.75f, 1.0f}};
constexpr Color kConcrete{0.7f, 0.72f, 0.78f, 1.0f};
constexpr Color kRoof{0.85f, 0.87f, 0.92f, 1.0f};
constexpr Color kMast{0.5f, 0.53f, 0.6f, 1.0f};
constexpr Color kLamp{1.0f, 0.98f, 0.82f, 1.0f};
constexpr float kFoot = -45.0f;
constexpr int kTiers = 6;
constexpr float kTierDepth = 2.2f;
constexpr float kTierRise = 1.0f;
constexpr float kFirstTier = 17.0f;
// Each tile's boxes reach a little into the next, so the stands read as one.
constexpr float kRun = SceneryTile::kLength + 0.05f;

// Blocks of spectators along one tier, in groups of shirts.
void Crowd(SceneryTile& tile, float back, float tread) {
    float z = tile.Random(0.0f, 1.5f);
    while (z < SceneryTile::kLength - 1.0f) {
        const float length = std::min(tile.Random(2.0f, 5.0f), SceneryTile::kLength - z);
        tile.Add("Crowd", BoxShape{{0.7f, 0.8f, length}}, kCrowd[tile.Pick(6)],
                 {-back + 0.2f, tread + 0.4f, z + length / 2.0f});
        z += length + tile.Random(0.4f, 2.5f);
    }
}

// A floodlight mast over the stands, its bank of lamps facing the play.
void Floodlight(SceneryTile& tile, float back, float z, float foot, float height) {
    tile.Add("Mast", CylinderShape{0.3f, height, 10}, kMast, {-back, foot + height / 2.0f, z});
    platform::GameObject& head = tile.Group("Lights", {-back + 0.3f, foot + height + 1.2f, z},
                                            platform::math::Euler({0.0f, -65.0f, 0.0f}));
    tile.Add("Frame", BoxShape{{3.4f, 2.4f, 0.3f}}, kMast, {0.0f, 0.0f, 0.0f}, platform::math::Identity(),
             &head);
    for (int row = 0; row < 2; ++row)
        tile.Add("Lamps", BoxShape{{3.0f, 0.8f, 0.2f}}, kLamp, {0.0f, 0.5f - 1.0f * row, -0.2f},
                 platform::math::Identity(), &head);
}

}  // namespace

// A stadium's stands rising tier over tier behind the play, full of people, under a roof with
// floodlights standing over it.
void BuildTribunesTile(SceneryTile& tile) {
    const float firstTread = SceneryTile::HeightShowing(kFirstTier, -1.0f);
    for (int tier = 0; tier < kTiers; ++tier) {
        const float back = kFirstTier + kTierDepth * static_cast<float>(tier);
        const float tread = firstTread + kTierRise * static_cast<float>(tier);
        tile.Add("Tier", BoxShape{{kTierDepth, tread - kFoot, kRun}}, kSeats[tier % 2],
                 {-back - kTierDepth / 2.0f, (tread + kFoot) / 2.0f, SceneryTile::kLength / 2.0f});
        Crowd(tile, back + kTierDepth / 2.0f, tread);
    }
    const float wallBack = kFirstTier + kTierDepth * kTiers;
    const float wallTop = firstTread + kTierRise * kTiers + 2.5f;
    tile.Add("BackWall", BoxShape{{1.0f, wallTop - kFoot, kRun}}, kConcrete,
             {-wallBack - 0.5f, (wallTop + kFoot) / 2.0f, SceneryTile::kLength / 2.0f});
    tile.Add("Roof", BoxShape{{kTierDepth * 3.0f, 0.4f, kRun}}, kRoof,
             {-wallBack + kTierDepth * 1.5f - 0.5f, wallTop + 0.2f, SceneryTile::kLength / 2.0f});
    Floodlight(tile, wallBack + 1.5f, tile.Random(14.0f, 26.0f), wallTop, tile.Random(5.0f, 7.0f));
}

}  // namespace content
