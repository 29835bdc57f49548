#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"

namespace content {

// What characters wear: the uniform textures and skin materials that the game settings and the skins
// hub name, and the torso whose renderer carries a character's material slots. The other body parts
// draw with a slot of the torso (Renderer::DrawWithSlotOf), so a skin changes the whole body.
struct CharacterLooks {
    // The torso renderer's slots; the skin component exchanges 1 and 3.
    static constexpr std::size_t kTrimSlot = 0;
    static constexpr std::size_t kSkinSlot = 1;
    static constexpr std::size_t kShortsSlot = 2;
    static constexpr std::size_t kUniformSlot = 3;
    static constexpr std::size_t kSlotCount = 4;

    // What a torso wears before a skin is applied.
    static constexpr const char* kDefaultUniform = "uniform_blue";
    static constexpr const char* kDefaultSkin = "skin_light";

    // "uniform_blue", "uniform_red", "uniform_green", "uniform_yellow", "uniform_purple" (each the
    // colour of the headwear that goes with it) and "skin_light", "skin_tan", "skin_dark".
    static std::shared_ptr<const platform::MaterialLibrary> BuildLibrary();

    // A torso `height` tall end to end along y, centred, with a sub-mesh per slot: a collar, the neck,
    // the waistband of the shorts and the shirt.
    static platform::Mesh TorsoMesh(float radius, float height);
    // The slots as authored: white trim, the default skin, shorts of `shorts`, a white shirt in the
    // default uniform texture. Fresh materials, for one renderer.
    static std::vector<std::shared_ptr<platform::Material>> TorsoSlots(
        const platform::MaterialLibrary& library, const platform::Color& shorts);
};

}  // namespace content
