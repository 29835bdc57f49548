/*
 * Keeps a renderer's material slots and decides which material a sub-mesh draws with. Slots given
 * as shared stay so until MakeOwnMaterials swaps them for copies, and ownsMaterial_ makes later
 * calls keep those copies. DrawnMaterial tries a slot borrowed from another renderer before its
 * own.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace platform {

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // Static, because the returned reference must outlive the call when there is no slot to refer
    // to.
    static const std::shared_ptr<Material> kNone;
    return materials_.empty() ? kNone : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    // The next material() or materials() copies every slot again, not just slot 0.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    MakeOwnMaterials();
    return *materials_.front();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    MakeOwnMaterials();
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_ = true;
}

void Renderer::DrawWithSlotOf(Renderer& owner, std::size_t slot) {
    slotOwner_ = owner;
    ownerSlot_ = slot;
}

const Material* Renderer::DrawnMaterial(std::size_t subMesh) const {
    // Reads the owner's list directly rather than its DrawnMaterial, so two renderers borrowing
    // from each other cannot loop.
    if (const Renderer* owner = slotOwner_.get(); owner && ownerSlot_ < owner->materials_.size()) {
        return owner->materials_[ownerSlot_].get();
    }
    return subMesh < materials_.size() ? materials_[subMesh].get() : nullptr;
}

void Renderer::OnEnable() {
    engine().drawables().Add(*this);
}

void Renderer::OnDisable() {
    engine().drawables().Remove(*this);
}

void Renderer::MakeOwnMaterials() {
    if (ownsMaterial_) return;
    if (materials_.empty()) materials_.push_back(nullptr);
    for (auto& slot : materials_)
        slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
    ownsMaterial_ = true;
}

}  // namespace platform
