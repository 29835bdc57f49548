#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;
using platform::CylinderShape;

constexpr Color kSeats[] = {{0.3f, 0.48f, 0.86f, 1.0f}, {0.24f, 0.4f, 0.76f, 1.0f}};
constexpr Color kFans[] = {{0.95f, 0.38f, 0.32f, 1.0f},
                           {1.0f, 0.82f, 0.3f, 1.0f},
                           {0.97f, 0.97f, 0.97f, 1.0f},
                           {0.98f, 0.6f, 0.45f, 1.0f},
                           {0.4f, 0.8f, 0.5f, 1.0f}};
constexpr Color kPitch{0.36f, 0.72f, 0.4f, 1.0f};
constexpr Color kPitchLine{0.95f, 0.97f, 0.95f, 1.0f};
constexpr Color kWall{0.86f, 0.88f, 0.92f, 1.0f};
constexpr Color kRoof{0.34f, 0.36f, 0.44f, 1.0f};
constexpr Color kMast{0.5f, 0.53f, 0.6f, 1.0f};
constexpr Color kLamp{1.0f, 0.98f, 0.8f, 1.0f};
constexpr float kFoot = -40.0f;
// The pitch, from behind the play to the stands' front wall.
constexpr float kPitchNear = 14.0f;
constexpr float kPitchFar = 16.5f;
constexpr int kTiers = 4;
constexpr float kTierDepth = 0.7f;
constexpr float kTierRise = 0.36f;
// Each tile's long pieces reach a little into the next, so the stands read as one.
constexpr float kRun = SceneryTile::kLength + 0.02f;
const float kPitchLevel = SceneryTile::HeightShowing(kPitchNear, -1.6f);
// The front wall rises a little over the pitch, the first tier just over it.
const float kFirstTread = kPitchLevel + 0.45f;

float Middle() {
    return SceneryTile::kLength / 2.0f;
}

// Fans along one tier, a seat's width each, with empty seats among them.
void Fans(SceneryTile& tile, float back, float tread) {
    constexpr float kSeat = 0.3f;
    for (float z = 0.5f * kSeat; z < SceneryTile::kLength; z += kSeat) {
        if (tile.Pick(5) < 3) continue;
        tile.Add("Fan", BoxShape{{0.14f, 0.22f, 0.18f}}, kFans[tile.Pick(5)],
                 {-back + 0.18f, tread + 0.12f, z});
    }
}

// A floodlight mast over the roof, its bank of lamps turned to the pitch.
void Floodlight(SceneryTile& tile, float back, float z, float foot, float height) {
    tile.Add("Mast", CylinderShape{0.06f, height, 8}, kMast, {-back, foot + height / 2.0f, z});
    platform::GameObject& head = tile.Group("Floodlight", {-back + 0.1f, foot + height + 0.26f, z},
                                            platform::math::Euler({-10.0f, -65.0f, 0.0f}));
    tile.Add("Frame", BoxShape{{0.9f, 0.56f, 0.08f}}, kMast, {0.0f, 0.0f, 0.0f}, platform::math::Identity(),
             &head);
    for (int row = 0; row < 2; ++row)
        tile.Add("Lamps", BoxShape{{0.8f, 0.18f, 0.05f}}, kLamp,
                 {0.0f, 0.12f - 0.24f * static_cast<float>(row), -0.05f}, platform::math::Identity(), &head);
}

}  // namespace

// A stadium seen across its pitch: the stands rising tier over tier, full of fans, under a roof,
// with floodlights over it all.
void BuildTribunesTile(SceneryTile& tile) {
    const float pitchDepth = kPitchLevel - kFoot;
    tile.Add("Pitch", BoxShape{{kPitchFar - kPitchNear, pitchDepth, kRun}}, kPitch,
             {-(kPitchNear + kPitchFar) / 2.0f, kPitchLevel - pitchDepth / 2.0f, Middle()});
    tile.Add("Touchline", BoxShape{{0.06f, 0.02f, kRun}}, kPitchLine,
             {-kPitchFar + 0.35f, kPitchLevel + 0.01f, Middle()});
    tile.Add("FrontWall", BoxShape{{0.1f, kFirstTread - kPitchLevel, kRun}}, kWall,
             {-kPitchFar + 0.05f, (kFirstTread + kPitchLevel) / 2.0f, Middle()});
    for (int tier = 0; tier < kTiers; ++tier) {
        const float back = kPitchFar + kTierDepth * static_cast<float>(tier);
        const float tread = kFirstTread + kTierRise * static_cast<float>(tier);
        tile.Add("Tier", BoxShape{{kTierDepth, tread - kFoot, kRun}}, kSeats[tier % 2],
                 {-back - kTierDepth / 2.0f, (tread + kFoot) / 2.0f, Middle()});
        Fans(tile, back + kTierDepth / 2.0f, tread);
    }
    const float backWall = kPitchFar + kTierDepth * kTiers;
    const float roofHeight = kFirstTread + kTierRise * kTiers + 0.7f;
    tile.Add("BackWall", BoxShape{{0.2f, roofHeight - kFoot, kRun}}, kWall,
             {-backWall - 0.1f, (roofHeight + kFoot) / 2.0f, Middle()});
    tile.Add("Roof", BoxShape{{kTierDepth * 2.2f, 0.1f, kRun}}, kRoof,
             {-backWall + kTierDepth * 1.1f - 0.2f, roofHeight + 0.05f, Middle()});
    if (tile.Pick(2) == 0)
        Floodlight(tile, backWall + 0.3f, tile.Random(2.0f, 8.0f), roofHeight, tile.Random(0.9f, 1.3f));
}

}  // namespace content
