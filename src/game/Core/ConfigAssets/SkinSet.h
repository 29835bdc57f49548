#pragma once

#include <string>

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {

// A character's skin: uniform texture and skin material by name, optional hair or headwear template.
// The character skin component takes it as its own skin record.
struct SkinSet {
    std::string UniformTexture;
    std::string SkinMaterial;
    // nullptr leaves the head bare.
    const platform::Template* HairPrefab = nullptr;
};

}  // namespace VALMOR::Core::ConfigAssets
