#pragma once

#include "content/ShapeKit.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/render/MeshShape.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

// One stretch of a location's scenery being built: its object, which the strip moves along z, the
// shapes it is drawn with, and a fixed sequence of random numbers, so each tile of a strip differs
// from the next and every build of it, on every platform, is the same.
//
// Tiles are built in the level's frame: the play runs along +z at x = 0 and the camera looks at it
// from +x, so scenery stands at negative x, behind the play. A tile spans 0 to kLength along z. The
// camera is orthographic and sees only a few metres of the world across a phone, so scenery is built
// small, as a model of a far-off place, and the fog below and along the view makes it read as far.
class SceneryTile {
public:
    // Six tiles of 10 m: the strip covers 25 m either side of where the view crosses it, more than
    // the widest screen sees across the scenery's depth (a landscape window framing the finish of a
    // four-step level sees more than 20 m back along the far side), and draws no more than it must.
    static constexpr float kLength = 10.0f;
    static constexpr int kCount = 6;
    // Where the strip follows the view: the middle of the scenery's depth (local x).
    static constexpr float kFollowX = -22.0f;

    SceneryTile(platform::Engine& engine, ShapeKit& kit, platform::GameObject& root, unsigned seed)
        : engine_(engine), kit_(kit), root_(root), random_(seed) {}

    // The height at which a point `back` metres behind the play shows `above` metres over the
    // player's feet on the screen, through the level cameras (pitched 15 degrees down, turned 65
    // degrees from the level's line; orthographic, so farther things show higher).
    static float HeightShowing(float back, float above);

    // A drawn piece under `parent` (the tile when none).
    platform::GameObject& Add(const char* name, const platform::MeshShape& shape,
                              const platform::Color& color, const platform::Vector3& position,
                              const platform::Quaternion& rotation = platform::math::Identity(),
                              platform::GameObject* parent = nullptr);
    // An empty object to hang pieces on.
    platform::GameObject& Group(const char* name, const platform::Vector3& position,
                                const platform::Quaternion& rotation = platform::math::Identity());

    // Uniform in [low, high].
    float Random(float low, float high);
    // Uniform in [0, count).
    int Pick(int count);

private:
    platform::Engine& engine_;
    ShapeKit& kit_;
    platform::GameObject& root_;
    platform::Random random_;
};

}  // namespace content
