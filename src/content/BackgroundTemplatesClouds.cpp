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
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.95f, 0.97f, 1.0f, 1.0f}, {0.98f, 0.96f, 0.97f, 1.0f}};
constexpr Color kUnderside{0.86f, 0.9f, 0.97f, 1.0f};

// A cloud of round puffs on a long flat base, `size` the radius of its biggest puff.
void Cloud(SceneryTile& tile, float back, float z, float above, float size) {
    const Color& color = kCloudColors[tile.Pick(3)];
    const float top = SceneryTile::HeightShowing(back, above);
    const float y = top - size;
    platform::GameObject& cloud = tile.Group("Cloud", {-back, y, z});
    const SphereShape puff{1.0f, 20, 12};
    struct Puff {
        Vector3 at;
        float radius;
    };
    const Puff puffs[] = {{{0.0f, 0.0f, 0.0f}, 1.0f},
                          {{0.3f, -0.35f, -1.1f}, 0.72f},
                          {{-0.2f, -0.3f, 1.15f}, 0.8f},
                          {{0.2f, -0.55f, 2.0f}, 0.5f},
                          {{0.1f, -0.5f, -1.9f}, 0.5f}};
    for (const Puff& p : puffs) {
        platform::GameObject& piece =
            tile.Add("Puff", puff, color, size * p.at, platform::math::Identity(), &cloud);
        piece.transform().SetLocalScale(Vector3(size * p.radius));
    }
    // The flat underside the puffs sit on.
    platform::GameObject& base =
        tile.Add("Base", puff, kUnderside, {0.0f, -0.6f * size, 0.0f}, platform::math::Identity(), &cloud);
    base.transform().SetLocalScale({size * 1.1f, size * 0.45f, size * 2.6f});
}

// A row of clouds along the tile.
void Bank(SceneryTile& tile, float back, float lowest, float highest, float minSize, float maxSize) {
    float z = tile.Random(0.0f, 6.0f);
    while (z < SceneryTile::kLength) {
        const float size = tile.Random(minSize, maxSize);
        Cloud(tile, back + tile.Random(-2.0f, 2.0f), z + 2.0f * size, tile.Random(lowest, highest), size);
        z += 4.0f * size + tile.Random(1.0f, 5.0f);
    }
}

}  // namespace

// Banks of cloud, big and hazy far off, smaller and brighter near, and a floor of cloud under them.
void BuildCloudsTile(SceneryTile& tile) {
    Bank(tile, 48.0f, 2.0f, 6.0f, 4.0f, 6.0f);
    Bank(tile, 33.0f, 0.0f, 4.5f, 2.8f, 4.0f);
    Bank(tile, 20.0f, -2.0f, 2.5f, 1.8f, 2.8f);
    for (int i = 0; i < 3; ++i) {
        const float back = 24.0f + 10.0f * static_cast<float>(i);
        platform::GameObject& floor =
            tile.Add("CloudFloor", SphereShape{1.0f, 24, 12}, kUnderside,
                     {-back, SceneryTile::HeightShowing(back, -2.5f) - 6.0f, SceneryTile::kLength / 2.0f});
        floor.transform().SetLocalScale({6.0f, 6.0f, SceneryTile::kLength * 0.62f});
    }
}

}  // namespace content
