/*
 * Builds the materials and the torso mesh that characters are dressed with. BuildLibrary turns the
 * colour tables into named textures and skin materials, TorsoMesh makes one sub-mesh per slot, and
 * TorsoSlots fills the same slots with materials, looking up the defaults in a library passed to
 * it. Mesh and materials meet only through the slot constants, so both have to follow a change to
 * those.
 */
#include "content/CharacterLooks.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace content {

namespace {

using platform::Color;

const int kBaseColorId = platform::Material::PropertyToID("_BaseColor");
const int kBaseMapId = platform::Material::PropertyToID("_BaseMap");

constexpr Color kTrimColor{0.97f, 0.97f, 0.98f, 1.0f};

struct Named {
    const char* name;
    Color color;
};

// Each uniform near its headwear's colour (content::HeadWearTemplates), a little lighter.
constexpr Named kUniforms[] = {
    {"uniform_blue", {0.2f, 0.45f, 0.95f, 1.0f}},   {"uniform_red", {0.92f, 0.22f, 0.2f, 1.0f}},
    {"uniform_green", {0.2f, 0.7f, 0.36f, 1.0f}},   {"uniform_yellow", {0.99f, 0.78f, 0.16f, 1.0f}},
    {"uniform_purple", {0.6f, 0.32f, 0.86f, 1.0f}},
};
constexpr Named kSkins[] = {
    {"skin_light", {0.96f, 0.78f, 0.64f, 1.0f}},
    {"skin_tan", {0.8f, 0.58f, 0.4f, 1.0f}},
    {"skin_dark", {0.47f, 0.31f, 0.2f, 1.0f}},
};

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> found, const char* kind, const char* name) {
    // A missing default stops the build with its kind and name, rather than leaving a null
    // material or texture in a slot.
    if (!found) throw std::logic_error(std::string("character looks: no ") + kind + " \"" + name + "\"");
    return found;
}

}  // namespace

std::shared_ptr<const platform::MaterialLibrary> CharacterLooks::BuildLibrary() {
    auto library = std::make_shared<platform::MaterialLibrary>();
    // Uniforms are plain one-colour textures, while skins are whole materials: a uniform is laid
    // over the shirt's material, a skin replaces the slot's material.
    for (const Named& uniform : kUniforms)
        library->AddTexture(platform::Texture(uniform.name, uniform.color));
    for (const Named& skin : kSkins) {
        platform::Material material(skin.name);
        material.SetColor(kBaseColorId, skin.color);
        library->AddMaterial(std::move(material));
    }
    return library;
}

platform::Mesh CharacterLooks::TorsoMesh(float radius, float height) {
    const float top = 0.5f * height;
    // The collar sits on the shoulders' curve, where the cap has narrowed to this share of the radius.
    const float collarDrop = 0.4f * radius;
    // Pythagoras in the cap's sphere, whose centre lies one radius below the top. For radius 1 the
    // collar is 0.6 above that centre, so its radius is sqrt(1 - 0.36) = 0.8.
    const float collarRadius = std::sqrt(radius * radius - (radius - collarDrop) * (radius - collarDrop));
    const float neckRadius = 0.32f * radius;
    // Just above the seam where the lower cap meets the straight side: for radius 0.2 and height
    // 0.6 that is -0.3 + 0.2 + 0.024 = -0.076. The band is 4% wider than the shirt, or it would
    // vanish inside it.
    const float waist = -top + radius + 0.04f * height;
    const platform::MeshBuilder::Part parts[] = {
        {platform::TorusShape{collarRadius, 0.12f * radius, 24, 8},
         {0.0f, top - collarDrop, 0.0f},
         platform::math::Identity(),
         static_cast<std::uint32_t>(kTrimSlot)},
        {platform::CylinderShape{neckRadius, 0.5f * radius, 12},
         {0.0f, top - 0.1f * radius, 0.0f},
         platform::math::Identity(),
         static_cast<std::uint32_t>(kSkinSlot)},
        {platform::CylinderShape{radius * 1.04f, 0.16f * radius, 24},
         {0.0f, waist, 0.0f},
         platform::math::Identity(),
         static_cast<std::uint32_t>(kShortsSlot)},
        {platform::CapsuleShape{radius, height, 16, 4}, platform::Vector3(0.0f), platform::math::Identity(),
         static_cast<std::uint32_t>(kUniformSlot)},
    };
    return platform::MeshBuilder::Combine(parts, static_cast<std::uint32_t>(kSlotCount));
}

std::vector<std::shared_ptr<platform::Material>> CharacterLooks::TorsoSlots(
    const platform::MaterialLibrary& library, const platform::Color& shorts) {
    std::vector<std::shared_ptr<platform::Material>> slots(kSlotCount);
    slots[kTrimSlot] = std::make_shared<platform::Material>("Trim");
    slots[kTrimSlot]->SetColor(kBaseColorId, kTrimColor);
    // Copied, so that recolouring this torso leaves the library's skin as it is.
    slots[kSkinSlot] = std::make_shared<platform::Material>(
        *Required(library.FindMaterial(kDefaultSkin), "material", kDefaultSkin));
    slots[kShortsSlot] = std::make_shared<platform::Material>("Shorts");
    slots[kShortsSlot]->SetColor(kBaseColorId, shorts);
    slots[kUniformSlot] = std::make_shared<platform::Material>("Uniform");
    // White, so that the shirt's colour comes from the uniform texture alone.
    slots[kUniformSlot]->SetColor(kBaseColorId, Color::White());
    slots[kUniformSlot]->SetTexture(
        kBaseMapId, Required(library.FindTexture(kDefaultUniform), "texture", kDefaultUniform));
    return slots;
}

}  // namespace content
