#pragma once

#include <memory>

#include "game/Core/ConfigAssets/SkinSet.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class MaterialLibrary;
class Renderer;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}

namespace VALMOR::PlayerSystems {

class CharactersSkinsHub;

// Dresses a character when it is first enabled: the player's skin (the game settings' one, or what
// the shop's wardrobe chose), or a random one from the level's hub when setRandom is on and a hub is
// in scope. A character in the player's skin dresses again when the hub says the player's skin changed.
class CharacterSkin final : public platform::Component {
public:
    using SkinSet = Core::ConfigAssets::SkinSet;

    bool setRandom = false;
    // Needs at least four material slots: 1 is the skin, 3 the uniform.
    platform::Ref<platform::Renderer> characterRenderer;
    // The object whose transform parents the hair.
    platform::Ref<platform::GameObject> headWearHolder;
    // Where the skin's uniform texture and skin material are found by their names; must be set. A
    // name it does not hold is logged and leaves that slot as authored.
    std::shared_ptr<const platform::MaterialLibrary> materialLibrary;

    // The uniform texture property of the character's material.
    static const int BaseMapSTR;

    void Construct(CharactersSkinsHub* skinsHub, const Core::ConfigAssets::SO_GameSettings& gameSettings);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SelectAndSetSkin();
    void SetSkin(const SkinSet& skinSet);

    platform::Ref<CharactersSkinsHub> skinsHub;
    // The headwear this component put on, taken off when it dresses again.
    platform::Ref<platform::GameObject> _hair;
    platform::Subscription _skinChangedSubscription;
    const Core::ConfigAssets::SO_GameSettings* gameSettings = nullptr;
};

}  // namespace VALMOR::PlayerSystems
