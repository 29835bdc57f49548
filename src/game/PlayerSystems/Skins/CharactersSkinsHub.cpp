/*
 * Works out skin sets by value from the pools, the settings and the saved wardrobe. GetPlayerSkin
 * lays the wardrobe's choices over the settings' skin, and GetRandomSkinSet calls it to learn
 * which uniform to avoid. The wardrobe is read afresh on each call, so a new choice shows at the
 * next one.
 */
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"

#include <algorithm>
#include <cstddef>

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Extensions/RandomExtensions.h"
#include "game/Shop/Wardrobe.h"
#include "platform/engine/Engine.h"

namespace VALMOR::PlayerSystems {

void CharactersSkinsHub::Construct(const Core::ConfigAssets::SO_GameSettings& gameSettings_) {
    gameSettings = &gameSettings_;
}

Core::ConfigAssets::SkinSet CharactersSkinsHub::GetRandomSkinSet() const {
    const auto found =
        std::find(uniformTextures.begin(), uniformTextures.end(), GetPlayerSkin().UniformTexture);
    // With uniforms a, b, c and the player in b this is 1, leaving 0 and 2 to draw from. Only the
    // first match is excluded, so names should not repeat.
    const int excluded =
        found == uniformTextures.end() ? -1 : static_cast<int>(found - uniformTextures.begin());
    platform::Random& random = engine().random();
    const int i = Extensions::GetRandomIndexWithout(random, uniformTextures, excluded);
    if (i < 0) return GetPlayerSkin();
    const auto index = static_cast<std::size_t>(i);
    return {uniformTextures[index], Extensions::GetRandom(random, skinMaterials),
            index < headWears.size() ? headWears[index] : nullptr};
}

Core::ConfigAssets::SkinSet CharactersSkinsHub::GetPlayerSkin() const {
    Core::ConfigAssets::SkinSet skin = gameSettings->PlayerSkinSet;
    Core::Save::SimpleSaver* saver = Core::Save::SimpleSaver::Instance();
    if (!shopCatalogue || !saver) return skin;
    const Shop::Wardrobe wardrobe(*shopCatalogue, saver->Wardrobe);
    if (wardrobe.HasChoice(Shop::ShopSlot::Uniform)) {
        skin.UniformTexture = wardrobe.Worn(Shop::ShopSlot::Uniform).id;
        const auto found = std::find(uniformTextures.begin(), uniformTextures.end(), skin.UniformTexture);
        const auto index = static_cast<std::size_t>(found - uniformTextures.begin());
        // A uniform outside the pool gives an index equal to the pool's size, so with lists of
        // equal length the headwear becomes null instead of staying the settings' one.
        skin.HairPrefab = index < headWears.size() ? headWears[index] : nullptr;
    }
    if (wardrobe.HasChoice(Shop::ShopSlot::Skin)) skin.SkinMaterial = wardrobe.Worn(Shop::ShopSlot::Skin).id;
    return skin;
}

}  // namespace VALMOR::PlayerSystems
