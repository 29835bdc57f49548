#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::BoxShape;
using platform::Color;

constexpr Color kTowerColors[] = {{0.64f, 0.72f, 0.86f, 1.0f},
                                  {0.8f, 0.76f, 0.88f, 1.0f},
                                  {0.88f, 0.82f, 0.74f, 1.0f},
                                  {0.68f, 0.8f, 0.82f, 1.0f},
                                  {0.92f, 0.88f, 0.84f, 1.0f}};
constexpr Color kWindowColor{0.32f, 0.42f, 0.6f, 1.0f};
constexpr Color kRoofColor{0.45f, 0.48f, 0.56f, 1.0f};
// Deep enough that no screen sees a building's foot: below the fog that swallows everything low.
constexpr float kFoot = -45.0f;

// A row of buildings `back` metres behind the play (give or take `spread`), their tops showing
// between `lowest` and `highest` metres over the player's feet; `bands` rows of windows across the
// face toward the camera.
void Row(SceneryTile& tile, float back, float spread, float lowest, float highest, float minWidth,
         float maxWidth, int bands) {
    float z = tile.Random(0.0f, 2.0f);
    while (z < SceneryTile::kLength) {
        const float width = tile.Random(minWidth, maxWidth);
        const float depth = tile.Random(4.0f, 7.0f);
        const float at = back + tile.Random(-spread, spread);
        const float top = SceneryTile::HeightShowing(at, tile.Random(lowest, highest));
        const float centreZ = z + width / 2.0f;
        tile.Add("Building", BoxShape{{depth, top - kFoot, width}}, kTowerColors[tile.Pick(5)],
                 {-at, (top + kFoot) / 2.0f, centreZ});
        for (int band = 0; band < bands; ++band)
            tile.Add("Windows", BoxShape{{0.1f, 0.55f, width * 0.78f}}, kWindowColor,
                     {-at + depth / 2.0f + 0.05f, top - 1.3f - 1.7f * static_cast<float>(band), centreZ});
        if (tile.Pick(3) == 0)
            tile.Add("Roof", BoxShape{{depth * 0.5f, 0.9f, width * 0.4f}}, kRoofColor,
                     {-at, top + 0.45f, centreZ});
        z += width + tile.Random(0.6f, 2.5f);
    }
}

}  // namespace

// A skyline in three rows: the nearest with windows, the farthest thin towers in the haze.
void BuildCityTile(SceneryTile& tile) {
    Row(tile, 46.0f, 3.0f, 1.0f, 6.5f, 3.0f, 5.0f, 0);
    Row(tile, 32.0f, 2.0f, -0.5f, 4.5f, 4.0f, 7.0f, 2);
    Row(tile, 19.0f, 2.0f, -2.0f, 2.5f, 5.0f, 8.0f, 3);
}

}  // namespace content
