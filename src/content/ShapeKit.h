#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshShape.h"

namespace platform {
class Engine;
class GameObject;
class Renderer;
}  // namespace platform

namespace content {

// The drawn look of the templates: children carrying a generated mesh and a flat colour. One kit is
// shared by every template of a library, so equal shapes share one mesh and equal colours one material
// (a renderer that tints itself takes its own copy).
class ShapeKit {
public:
    static const int BaseColorID;  // "_BaseColor"

    // A child of `parent` named `name`, drawn as `shape` in `color`, at a local position and rotation.
    platform::GameObject& Add(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                              const platform::MeshShape& shape, const platform::Color& color,
                              const platform::Vector3& position = platform::Vector3(0.0f),
                              const platform::Quaternion& rotation = platform::math::Identity());
    // Draws `object` itself as `shape` in `color`.
    platform::Renderer& Draw(platform::GameObject& object, const platform::MeshShape& shape,
                             const platform::Color& color);

    std::shared_ptr<const platform::Mesh> Mesh(const platform::MeshShape& shape) {
        return meshes_.Get(shape);
    }
    std::shared_ptr<platform::Material> Material(const platform::Color& color);

private:
    platform::MeshCache meshes_;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<platform::Material>> materials_;
};

}  // namespace content
