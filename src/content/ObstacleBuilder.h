#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/ShapeKit.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/MeshShape.h"
#include "platform/scene/GameObject.h"

namespace platform {
class Rigidbody;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
class ContentLibrary;
}

namespace content {

// What touching an obstacle piece does to a throw.
enum class ObstacleTouch {
    // Solid: the shot is no longer clear; a ball that skims it makes a close call.
    Solid,
    // A board: it pays the step's money and makes the ball glow, and breaks the clear shot.
    Board,
};

// Builds the pieces of obstacle templates: drawn shapes, the colliders that match them with their
// touch marks, and kinematic bodies for pieces that move.
class ObstacleBuilder {
public:
    ObstacleBuilder(platform::Engine& engine, ShapeKit& kit) : engine_(engine), kit_(kit) {}

    platform::Engine& engine() const { return engine_; }

    // An empty child, the pivot or group of what goes under it.
    platform::GameObject& Group(platform::GameObject& parent, const std::string& name,
                                const platform::Vector3& position = platform::Vector3(0.0f),
                                const platform::Quaternion& rotation = platform::math::Identity());
    // Drawn only: the ball flies through it.
    platform::GameObject& Look(platform::GameObject& parent, const std::string& name,
                               const platform::MeshShape& shape, const platform::Color& color,
                               const platform::Vector3& position = platform::Vector3(0.0f),
                               const platform::Quaternion& rotation = platform::math::Identity());
    // Drawn and solid, with a collider of the shape's own size (a cylinder or cone collides as its
    // bounding box, a quad not at all: it is refused).
    platform::GameObject& Solid(platform::GameObject& parent, const std::string& name,
                                const platform::MeshShape& shape, const platform::Color& color,
                                const platform::Vector3& position = platform::Vector3(0.0f),
                                const platform::Quaternion& rotation = platform::math::Identity(),
                                ObstacleTouch touch = ObstacleTouch::Solid);
    // A ring lying in its object's xz plane (turn the object to stand it up): a torus, and a collider
    // of capsules along it so the ball passes through the middle.
    platform::GameObject& Ring(platform::GameObject& parent, const std::string& name, float radius,
                               float tube, const platform::Color& color, const platform::Vector3& position,
                               const platform::Quaternion& rotation,
                               ObstacleTouch touch = ObstacleTouch::Solid);
    // The touch marks on an object that carries a collider.
    void Mark(platform::GameObject& object, ObstacleTouch touch);
    // Makes a moving piece a kinematic body, so a ball it strikes feels its motion.
    platform::Rigidbody& Kinematic(platform::GameObject& moving);

private:
    platform::Engine& engine_;
    ShapeKit& kit_;
};

// Rings and gaps meant to be thrown through at the apex are centred this far above it: the played
// throw of a step flies 0.5 to 0.8 m over the apex of the step's tables, and a ring this high and at
// least 0.7 m wide lets both through.
inline constexpr float kRingRise = 0.45f;

// A quarter turn about x: stands up a shape lying in the xz plane (a ring, a torus) to face along z.
platform::Quaternion FacingZ();

// An obstacle template named `name` whose root carries a T set up by `configure`, as its prototype
// does too (so the placement is asked of the same fields); `build` adds the pieces.
template <class T>
platform::Template ObstacleTemplate(const char* name, std::shared_ptr<ShapeKit> kit,
                                    std::function<void(T&)> configure,
                                    std::function<void(ObstacleBuilder&, platform::GameObject&, T&)> build) {
    auto prototype = std::make_shared<T>();
    configure(*prototype);
    return platform::Template(
        name,
        [name, kit, configure, build](platform::Engine& engine) -> platform::GameObject& {
            platform::GameObject& root = engine.CreateObject(name);
            T& obstacle = root.AddComponent<T>();
            configure(obstacle);
            ObstacleBuilder builder(engine, *kit);
            build(builder, root, obstacle);
            return root;
        },
        std::move(prototype));
}

// Starts `motion` when the obstacle shows up and stops it when the obstacle is hidden.
template <class Obstacle, class Motion>
void MoveWhileShown(Obstacle& obstacle, Motion& motion) {
    obstacle.OnObstaclesShowUp.AddCall(&motion, [&motion] { motion.Play(); });
    obstacle.OnObstaclesHidden.AddCall(&motion, [&motion] { motion.Stop(); });
}

// The obstacle templates, by location (each file registers its own).
void RegisterCommonObstacles(VALMOR::Core::ConfigAssets::ContentLibrary& library,
                             const std::shared_ptr<ShapeKit>& kit);
void RegisterCityObstacles(VALMOR::Core::ConfigAssets::ContentLibrary& library,
                           const std::shared_ptr<ShapeKit>& kit);
void RegisterCloudsObstacles(VALMOR::Core::ConfigAssets::ContentLibrary& library,
                             const std::shared_ptr<ShapeKit>& kit);
void RegisterIslandsObstacles(VALMOR::Core::ConfigAssets::ContentLibrary& library,
                              const std::shared_ptr<ShapeKit>& kit);
void RegisterStreetObstacles(VALMOR::Core::ConfigAssets::ContentLibrary& library,
                             const std::shared_ptr<ShapeKit>& kit);

}  // namespace content
