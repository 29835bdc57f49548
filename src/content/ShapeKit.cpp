/*
 * Gives template objects a mesh and a flat colour, creating each material on first use and sharing
 * it afterwards. Add makes and places a child and passes it to Draw, which fetches the mesh and
 * the material from the kit's caches.
 */
#include "content/ShapeKit.h"

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace content {

const int ShapeKit::BaseColorID = platform::Material::PropertyToID("_BaseColor");

platform::GameObject& ShapeKit::Add(platform::Engine& engine, platform::GameObject& parent,
                                    const std::string& name, const platform::MeshShape& shape,
                                    const platform::Color& color, const platform::Vector3& position,
                                    const platform::Quaternion& rotation) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    Draw(object, shape, color);
    return object;
}

platform::Renderer& ShapeKit::Draw(platform::GameObject& object, const platform::MeshShape& shape,
                                   const platform::Color& color) {
    return object.AddComponent<platform::Renderer>(Mesh(shape), Material(color));
}

std::shared_ptr<platform::Material> ShapeKit::Material(const platform::Color& color) {
    // The first request for a colour inserts an empty pointer, filled just below. The key is the
    // exact four floats, so even a tiny difference makes a second material.
    auto& material = materials_[{color.r, color.g, color.b, color.a}];
    if (!material) {
        material = std::make_shared<platform::Material>("Flat");
        material->SetColor(BaseColorID, color);
    }
    return material;
}

}  // namespace content
