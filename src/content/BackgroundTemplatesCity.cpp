#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;
using platform::CylinderShape;

constexpr Color kTowerColors[] = {{0.6f, 0.68f, 0.84f, 1.0f}, {0.78f, 0.72f, 0.86f, 1.0f},
                                  {0.9f, 0.8f, 0.68f, 1.0f},  {0.62f, 0.78f, 0.8f, 1.0f},
                                  {0.94f, 0.9f, 0.86f, 1.0f}, {0.86f, 0.66f, 0.62f, 1.0f}};
constexpr Color kRoofColor{0.46f, 0.48f, 0.56f, 1.0f};
constexpr Color kWaterTower{0.62f, 0.42f, 0.32f, 1.0f};
// Deep enough that no screen sees a building's foot: far down in the fog under the play.
constexpr float kFoot = -40.0f;

struct Row {
    float back;    // metres behind the play
    float spread;  // give or take
    float lowest;  // the tops show this high over the player's feet, at least
    float highest;
    float minWidth;
    float maxWidth;
    int windowRows;
};

// Buildings side by side along the tile, with a little room between them.
void Buildings(SceneryTile& tile, const Row& row) {
    float z = tile.Random(0.0f, 0.6f);
    while (z < SceneryTile::kLength) {
        const float width = tile.Random(row.minWidth, row.maxWidth);
        const float depth = tile.Random(0.9f, 1.6f);
        const float back = row.back + tile.Random(-row.spread, row.spread);
        const float top = SceneryTile::HeightShowing(back, tile.Random(row.lowest, row.highest));
        const float middle = z + width / 2.0f;
        platform::GameObject& building = tile.Group("Building", {-back, top, middle});
        const Color& walls = kTowerColors[tile.Pick(6)];
        // Glass a shade darker and bluer than the walls, so the floors read without shouting.
        const Color glass{walls.r * 0.7f, walls.g * 0.74f, walls.b * 0.84f, 1.0f};
        tile.Add("Walls", BoxShape{{depth, top - kFoot, width}}, walls, {0.0f, (kFoot - top) / 2.0f, 0.0f},
                 platform::math::Identity(), &building);
        // Floors of windows across the face the camera sees.
        for (int floor = 0; floor < row.windowRows; ++floor)
            tile.Add("Windows", BoxShape{{0.04f, 0.13f, width * 0.76f}}, glass,
                     {depth / 2.0f + 0.02f, -0.3f - 0.36f * static_cast<float>(floor), 0.0f},
                     platform::math::Identity(), &building);
        switch (tile.Pick(5)) {
            case 0:
                tile.Add("Roof", BoxShape{{depth * 0.5f, 0.22f, width * 0.45f}}, kRoofColor,
                         {0.0f, 0.11f, 0.0f}, platform::math::Identity(), &building);
                break;
            case 1:
                tile.Add("WaterTower", CylinderShape{0.16f, 0.3f, 12}, kWaterTower,
                         {0.0f, 0.15f, width * 0.2f}, platform::math::Identity(), &building);
                break;
            case 2:
                tile.Add("Antenna", BoxShape{{0.04f, 0.7f, 0.04f}}, kRoofColor, {0.0f, 0.35f, 0.0f},
                         platform::math::Identity(), &building);
                break;
            default:
                break;
        }
        z += width + tile.Random(0.15f, 0.7f);
    }
}

}  // namespace

// A skyline in three rows: low blocks with their windows nearest, towers farther back in the haze.
void BuildCityTile(SceneryTile& tile) {
    Buildings(tile, {29.0f, 2.0f, 0.0f, 1.7f, 0.7f, 1.4f, 0});
    Buildings(tile, {21.5f, 1.0f, -0.8f, 0.9f, 0.9f, 1.7f, 1});
    Buildings(tile, {15.5f, 0.8f, -1.9f, -0.1f, 1.0f, 1.9f, 2});
}

}  // namespace content
