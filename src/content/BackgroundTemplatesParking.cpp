#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;
using platform::CylinderShape;

constexpr Color kAsphalt{0.42f, 0.44f, 0.5f, 1.0f};
constexpr Color kMarking{0.96f, 0.96f, 0.92f, 1.0f};
constexpr Color kCars[] = {{0.92f, 0.3f, 0.28f, 1.0f}, {0.3f, 0.55f, 0.92f, 1.0f},
                           {0.98f, 0.82f, 0.3f, 1.0f}, {0.92f, 0.93f, 0.95f, 1.0f},
                           {0.35f, 0.75f, 0.5f, 1.0f}, {0.25f, 0.27f, 0.32f, 1.0f}};
constexpr Color kGlass{0.3f, 0.38f, 0.5f, 1.0f};
constexpr Color kTyre{0.15f, 0.15f, 0.18f, 1.0f};
constexpr Color kPole{0.55f, 0.58f, 0.65f, 1.0f};
constexpr Color kLamp{1.0f, 0.95f, 0.7f, 1.0f};
constexpr Color kGarage{0.78f, 0.8f, 0.84f, 1.0f};
constexpr Color kGarageDark{0.36f, 0.38f, 0.46f, 1.0f};
constexpr float kFoot = -45.0f;
constexpr float kLotNear = 14.0f;
constexpr float kLotFar = 32.0f;
constexpr float kBay = 3.0f;
const float kLot = SceneryTile::HeightShowing(kLotNear, 1.0f);

// A car parked nose to the play: its body, cabin and tyres.
void Car(SceneryTile& tile, float back, float z) {
    const Color& paint = kCars[tile.Pick(6)];
    platform::GameObject& car = tile.Group("Car", {-back, kLot, z});
    tile.Add("Body", BoxShape{{4.0f, 0.75f, 1.8f}}, paint, {0.0f, 0.65f, 0.0f}, platform::math::Identity(),
             &car);
    tile.Add("Cabin", BoxShape{{2.1f, 0.65f, 1.6f}}, kGlass, {-0.2f, 1.33f, 0.0f}, platform::math::Identity(),
             &car);
    tile.Add("Tyres", BoxShape{{3.2f, 0.5f, 1.9f}}, kTyre, {0.0f, 0.25f, 0.0f}, platform::math::Identity(),
             &car);
}

// A row of bays with their lines, most of them taken.
void Bays(SceneryTile& tile, float back) {
    for (int bay = 0; bay < static_cast<int>(SceneryTile::kLength / kBay); ++bay) {
        const float z = kBay * static_cast<float>(bay);
        tile.Add("Line", BoxShape{{4.6f, 0.04f, 0.14f}}, kMarking, {-back, kLot + 0.02f, z});
        if (tile.Pick(4) != 0) Car(tile, back, z + kBay / 2.0f);
    }
}

// A lamp post whose lamp hangs over the lot.
void Lamp(SceneryTile& tile, float back, float z) {
    constexpr float kHeight = 6.0f;
    tile.Add("Pole", CylinderShape{0.12f, kHeight, 8}, kPole, {-back, kLot + kHeight / 2.0f, z});
    tile.Add("Arm", BoxShape{{1.4f, 0.12f, 0.12f}}, kPole, {-back + 0.6f, kLot + kHeight, z});
    tile.Add("Lamp", BoxShape{{0.8f, 0.25f, 0.45f}}, kLamp, {-back + 1.1f, kLot + kHeight - 0.15f, z});
}

}  // namespace

// A parking lot behind the play: rows of parked cars, lamp posts, and a parking garage at the back.
void BuildParkingTile(SceneryTile& tile) {
    const float slab = kLot - kFoot;
    tile.Add("Lot", BoxShape{{kLotFar - kLotNear, slab, SceneryTile::kLength + 0.02f}}, kAsphalt,
             {-(kLotNear + kLotFar) / 2.0f, kLot - slab / 2.0f, SceneryTile::kLength / 2.0f});
    Bays(tile, 18.0f);
    Bays(tile, 27.0f);
    for (int i = 0; i < 2; ++i) Lamp(tile, 22.5f, 10.0f + 20.0f * static_cast<float>(i));

    // The garage: open storeys over one another, a dark gap under each floor.
    constexpr float kStorey = 3.0f;
    constexpr int kStoreys = 3;
    const float garageBack = kLotFar + 4.0f;
    const float top = kLot + kStorey * kStoreys;
    tile.Add("Garage", BoxShape{{8.0f, top - kFoot, SceneryTile::kLength + 0.05f}}, kGarage,
             {-garageBack, (top + kFoot) / 2.0f, SceneryTile::kLength / 2.0f});
    for (int storey = 0; storey < kStoreys; ++storey)
        tile.Add("Openings", BoxShape{{0.1f, 1.6f, SceneryTile::kLength - 1.0f}}, kGarageDark,
                 {-garageBack + 4.05f, kLot + 1.2f + kStorey * static_cast<float>(storey),
                  SceneryTile::kLength / 2.0f});
}

}  // namespace content
