#include "content/BackgroundTemplates.h"
#include "content/SceneryTile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using platform::Color;
using platform::SphereShape;
using platform::Vector3;

constexpr Color kCloudColors[] = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.95f, 0.97f, 1.0f, 1.0f}, {1.0f, 0.97f, 0.96f, 1.0f}};
constexpr Color kUnderside{0.88f, 0.91f, 0.98f, 1.0f};
constexpr SphereShape kPuff{1.0f, 14, 8};

// A cloud of round puffs on a flat underside, `size` the radius of its biggest puff, its top
// showing `above` metres over the player's feet.
void Cloud(SceneryTile& tile, float back, float z, float above, float size) {
    const Color& color = kCloudColors[tile.Pick(3)];
    platform::GameObject& cloud =
        tile.Group("Cloud", {-back, SceneryTile::HeightShowing(back, above) - size, z});
    struct Puff {
        Vector3 at;
        float radius;
    };
    const Puff puffs[] = {{{0.0f, 0.0f, 0.0f}, 1.0f},
                          {{0.25f, -0.35f, -1.05f}, 0.72f},
                          {{-0.2f, -0.28f, 1.1f}, 0.8f},
                          {{0.2f, -0.55f, 1.95f}, 0.5f}};
    for (const Puff& puff : puffs) {
        platform::GameObject& piece =
            tile.Add("Puff", kPuff, color, size * puff.at, platform::math::Identity(), &cloud);
        piece.transform().SetLocalScale(Vector3(size * puff.radius));
    }
    platform::GameObject& base = tile.Add("Underside", kPuff, kUnderside, {0.0f, -0.62f * size, 0.3f * size},
                                          platform::math::Identity(), &cloud);
    base.transform().SetLocalScale({size * 1.1f, size * 0.4f, size * 2.5f});
}

struct Bank {
    float back;
    float lowest;  // the clouds' tops show this high over the player's feet, at least
    float highest;
    float minSize;
    float maxSize;
};

// A row of clouds along the tile.
void Clouds(SceneryTile& tile, const Bank& bank) {
    float z = tile.Random(0.0f, 1.5f);
    while (z < SceneryTile::kLength) {
        const float size = tile.Random(bank.minSize, bank.maxSize);
        Cloud(tile, bank.back + tile.Random(-1.0f, 1.0f), z + 1.5f * size,
              tile.Random(bank.lowest, bank.highest), size);
        z += 3.6f * size + tile.Random(0.4f, 2.5f);
    }
}

}  // namespace

// Banks of cloud, big and hazy far off, smaller and brighter near, over a floor of cloud the
// columns rise out of.
void BuildCloudsTile(SceneryTile& tile) {
    Clouds(tile, {30.0f, 0.6f, 2.0f, 1.0f, 1.5f});
    Clouds(tile, {22.0f, -0.2f, 1.3f, 0.7f, 1.1f});
    Clouds(tile, {15.5f, -1.2f, 0.5f, 0.45f, 0.75f});
    // The floor: long low swells, one after another, under the banks.
    for (int swell = 0; swell < 2; ++swell) {
        const float back = 17.0f + tile.Random(-1.0f, 1.0f);
        const float radius = tile.Random(1.6f, 2.2f);
        platform::GameObject& floor =
            tile.Add("CloudFloor", SphereShape{1.0f, 20, 10}, kUnderside,
                     {-back, SceneryTile::HeightShowing(back, -2.2f) - radius * 0.5f,
                      SceneryTile::kLength * (swell + 0.5f) / 2.0f});
        floor.transform().SetLocalScale({radius * 1.5f, radius, SceneryTile::kLength * 0.45f});
    }
}

}  // namespace content
