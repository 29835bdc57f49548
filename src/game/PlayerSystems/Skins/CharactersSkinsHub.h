#pragma once

#include <string>
#include <vector>

#include "game/Core/ConfigAssets/SkinSet.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace platform {
class Template;
}
namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}
namespace VALMOR::Shop {
class ShopCatalogue;
}

namespace VALMOR::PlayerSystems {

// The level's pools of skin pieces, from which characters other than the player draw a random skin.
// One per level, bound in the level scope.
class CharactersSkinsHub final : public platform::Component {
public:
    // Uniform texture names; entry i goes with headWears[i].
    std::vector<std::string> uniformTextures;
    // Same length and order as uniformTextures; an entry may be null (no headwear).
    std::vector<const platform::Template*> headWears;
    // Skin material names, chosen independently of the uniform.
    std::vector<std::string> skinMaterials;
    // The looks the shop sells; with it, the player wears what the saved wardrobe chose. Absent: the
    // game settings' skin alone.
    const Shop::ShopCatalogue* shopCatalogue = nullptr;

    // The player's skin changed in the shop; the player's character dresses again.
    platform::Event<> OnPlayerSkinChanged;

    void Construct(const Core::ConfigAssets::SO_GameSettings& gameSettings);

    // A uniform other than the player's, with its own headwear, and any skin material. When the pool
    // holds no uniform besides the player's, the player's whole skin.
    Core::ConfigAssets::SkinSet GetRandomSkinSet() const;
    // The game settings' skin, with the uniform (and the headwear that goes with it in the pool) and
    // the skin material the saved wardrobe chose in their place.
    Core::ConfigAssets::SkinSet GetPlayerSkin() const;

private:
    const Core::ConfigAssets::SO_GameSettings* gameSettings = nullptr;
};

}  // namespace VALMOR::PlayerSystems
