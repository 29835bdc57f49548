#pragma once

#include <memory>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

// Draws a mesh with a material. Objects share a material asset until one asks for material(): from
// then on it draws with its own copy, so tinting it changes no other object. The mesh is always shared
// (a MeshCache hands out one per shape) and never changed through a renderer.
class Renderer final : public Component {
public:
    Renderer() = default;
    explicit Renderer(std::shared_ptr<Material> sharedMaterial) : material_(std::move(sharedMaterial)) {}
    Renderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> sharedMaterial)
        : mesh_(std::move(mesh)), material_(std::move(sharedMaterial)) {}

    // What is drawn; nothing is while it is null.
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // What is drawn: the shared asset, or this renderer's own copy once material() has made it.
    // May be null when no material was given.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Replaces what is drawn; a later material() copies the new one.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material: the first call copies the shared one (an empty material when
    // there is none), later calls return that copy.
    Material& material();
    bool HasOwnMaterial() const { return ownsMaterial_; }

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace platform
