/*
 * Places shapes and empty groups under a tile's root object and draws the random numbers that vary
 * them. HeightShowing converts a wanted height on the screen into a world height for a given
 * depth.
 */
#include "content/SceneryTile.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

constexpr float kPitch = 15.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kTurn = 65.0f * std::numbers::pi_v<float> / 180.0f;

}  // namespace

// For example, back = 10 and above = 2 give (2 - 10 * 0.259 / 0.906) / 0.966, about -0.89: a far
// piece must stand lower to show at the same height.
float SceneryTile::HeightShowing(float back, float above) {
    return (above - back * std::sin(kPitch) / std::sin(kTurn)) / std::cos(kPitch);
}

platform::GameObject& SceneryTile::Add(const char* name, const platform::MeshShape& shape,
                                       const platform::Color& color, const platform::Vector3& position,
                                       const platform::Quaternion& rotation, platform::GameObject* parent) {
    return kit_.Add(engine_, parent ? *parent : root_, name, shape, color, position, rotation);
}

platform::GameObject& SceneryTile::Group(const char* name, const platform::Vector3& position,
                                         const platform::Quaternion& rotation) {
    platform::GameObject& group = engine_.CreateObject(name, &root_.transform());
    group.transform().SetLocalPositionAndRotation(position, rotation);
    return group;
}

// Random and Pick advance one shared sequence, so an added or reordered draw changes everything
// drawn after it.
float SceneryTile::Random(float low, float high) {
    return random_.Range(low, high);
}

int SceneryTile::Pick(int count) {
    return random_.Range(0, count);
}

}  // namespace content
