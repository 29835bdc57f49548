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

constexpr Color kAsphalt{0.44f, 0.46f, 0.52f, 1.0f};
constexpr Color kMarking{0.96f, 0.96f, 0.92f, 1.0f};
constexpr Color kCars[] = {{0.92f, 0.32f, 0.3f, 1.0f},  {0.32f, 0.56f, 0.92f, 1.0f},
                           {0.98f, 0.82f, 0.32f, 1.0f}, {0.93f, 0.94f, 0.96f, 1.0f},
                           {0.36f, 0.74f, 0.5f, 1.0f},  {0.3f, 0.32f, 0.38f, 1.0f}};
constexpr Color kGlass{0.3f, 0.38f, 0.5f, 1.0f};
constexpr Color kPole{0.55f, 0.58f, 0.65f, 1.0f};
constexpr Color kLamp{1.0f, 0.95f, 0.72f, 1.0f};
constexpr Color kGarage{0.8f, 0.82f, 0.86f, 1.0f};
constexpr Color kGarageDark{0.4f, 0.42f, 0.5f, 1.0f};
constexpr Color kHedge{0.36f, 0.66f, 0.4f, 1.0f};
constexpr float kFoot = -40.0f;
// The lot shows from a little under the player's feet; its far side, a hedge and a garage, stays
// low enough to leave sky over it on a landscape window.
constexpr float kLotNear = 14.0f;
constexpr float kLotFar = 22.0f;
constexpr float kBay = 1.1f;
const float kLot = SceneryTile::HeightShowing(kLotNear, -0.5f);

// A car parked nose to the play: its body and cabin.
void Car(SceneryTile& tile, float back, float z) {
    platform::GameObject& car = tile.Group("Car", {-back, kLot, z});
    tile.Add("Body", BoxShape{{1.5f, 0.3f, 0.68f}}, kCars[tile.Pick(6)], {0.0f, 0.21f, 0.0f},
             platform::math::Identity(), &car);
    tile.Add("Cabin", BoxShape{{0.8f, 0.24f, 0.6f}}, kGlass, {-0.08f, 0.48f, 0.0f},
             platform::math::Identity(), &car);
}

// A row of bays along the tile, their lines painted, most of them taken.
void Bays(SceneryTile& tile, float back) {
    for (int bay = 0; bay < static_cast<int>(SceneryTile::kLength / kBay); ++bay) {
        const float z = kBay * static_cast<float>(bay);
        tile.Add("Line", BoxShape{{1.8f, 0.02f, 0.05f}}, kMarking, {-back, kLot + 0.01f, z});
        if (tile.Pick(3) != 0) Car(tile, back, z + kBay / 2.0f);
    }
}

// A lamp post with its lamp hanging over the lot.
void Lamp(SceneryTile& tile, float back, float z) {
    constexpr float kHeight = 2.2f;
    tile.Add("Pole", CylinderShape{0.04f, kHeight, 8}, kPole, {-back, kLot + kHeight / 2.0f, z});
    tile.Add("Arm", BoxShape{{0.5f, 0.04f, 0.04f}}, kPole, {-back + 0.23f, kLot + kHeight, z});
    tile.Add("Lamp", BoxShape{{0.28f, 0.08f, 0.16f}}, kLamp, {-back + 0.42f, kLot + kHeight - 0.05f, z});
}

}  // namespace

// A parking lot behind the play: rows of parked cars under lamp posts, a hedge along its far side
// and now and then a parking garage behind it.
void BuildParkingTile(SceneryTile& tile) {
    const float slab = kLot - kFoot;
    tile.Add("Lot", BoxShape{{kLotFar - kLotNear, slab, SceneryTile::kLength + 0.02f}}, kAsphalt,
             {-(kLotNear + kLotFar) / 2.0f, kLot - slab / 2.0f, SceneryTile::kLength / 2.0f});
    Bays(tile, 15.6f);
    Bays(tile, 19.4f);
    for (int i = 0; i < 2; ++i) Lamp(tile, 17.5f, 2.5f + 5.0f * static_cast<float>(i));
    float z = 0.0f;
    while (z < SceneryTile::kLength) {
        const float length = tile.Random(1.5f, 2.5f);
        platform::GameObject& bush = tile.Add("Hedge", SphereShape{1.0f, 16, 8}, kHedge,
                                              {-kLotFar + 0.4f, kLot + 0.1f, z + length / 2.0f});
        bush.transform().SetLocalScale({0.45f, 0.45f, length * 0.6f});
        z += length;
    }
    if (tile.Pick(3) != 0) return;
    // The garage: open storeys one over another, a dark gap under each floor.
    constexpr float kStorey = 0.75f;
    constexpr int kStoreys = 2;
    const float back = kLotFar + 2.0f;
    const float top = kLot + kStorey * kStoreys;
    const float length = tile.Random(5.0f, 8.0f);
    const float middle = tile.Random(length / 2.0f, SceneryTile::kLength - length / 2.0f);
    tile.Add("Garage", BoxShape{{3.0f, top - kFoot, length}}, kGarage, {-back, (top + kFoot) / 2.0f, middle});
    for (int storey = 0; storey < kStoreys; ++storey)
        tile.Add("Openings", BoxShape{{0.04f, 0.35f, length - 0.5f}}, kGarageDark,
                 {-back + 1.52f, kLot + 0.35f + kStorey * static_cast<float>(storey), middle});
}

}  // namespace content
