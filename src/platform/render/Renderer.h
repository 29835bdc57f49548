#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

// Draws a mesh with its material slots: sub-mesh i with slot i, plain white where there is no such
// slot. Objects share material assets until one asks for material() or materials(): from then on it
// draws with its own copies, so tinting them changes no other object. The mesh is always shared (a
// MeshCache hands out one per shape) and never changed through a renderer.
class Renderer final : public Component {
public:
    Renderer() = default;
    explicit Renderer(std::shared_ptr<Material> sharedMaterial) : materials_{std::move(sharedMaterial)} {}
    explicit Renderer(std::vector<std::shared_ptr<Material>> sharedMaterials)
        : materials_(std::move(sharedMaterials)) {}
    Renderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> sharedMaterial)
        : mesh_(std::move(mesh)), materials_{std::move(sharedMaterial)} {}
    Renderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> sharedMaterials)
        : mesh_(std::move(mesh)), materials_(std::move(sharedMaterials)) {}

    // What is drawn; nothing is while it is null.
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // Slot 0 as drawn: the shared asset, or this renderer's own copy once material() has made it.
    // May be null when no material was given.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces slot 0; a later material() copies the new one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Every slot as drawn.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }

    // This renderer's own material of slot 0: the first call copies every shared slot (slot 0 an
    // empty material when there is none), later calls return that copy.
    Material& material();
    // A copy of the list of this renderer's own materials, made as material() makes them; edit the
    // materials, or exchange entries and give the list back with SetMaterials.
    std::vector<std::shared_ptr<Material>> materials();
    // Takes the list as this renderer's own materials.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    bool HasOwnMaterial() const { return ownsMaterial_; }

    // From now on every sub-mesh draws with slot `slot` of `owner` (one of its own slots, never one it
    // borrows), whatever that slot holds when drawn,
    // for as long as `owner` is there and has the slot (then with this renderer's own slots again): a
    // body part wearing the skin or the uniform of its character's renderer, which a skin changes in
    // one place.
    void DrawWithSlotOf(Renderer& owner, std::size_t slot);
    // The material sub-mesh `subMesh` is drawn with; null for plain white.
    const Material* DrawnMaterial(std::size_t subMesh) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MakeOwnMaterials();

    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsMaterial_ = false;
    Ref<Renderer> slotOwner_;
    std::size_t ownerSlot_ = 0;
};

}  // namespace platform
