/*
 * Picks a skin set from the settings or the hub and puts its three pieces on the character: a
 * texture on the uniform's material, a material for the skin and a built object for the hair.
 * Start does this once and, for a character in the player's skin, subscribes to the hub so that
 * the same path runs again on a change. Construct must come before Start; without settings the
 * character is left alone.
 */
#include "game/PlayerSystems/Skins/CharacterSkin.h"

#include <memory>

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::PlayerSystems {

namespace {
constexpr std::size_t kSkinSlot = 1;
constexpr std::size_t kUniformSlot = 3;
}  // namespace

const int CharacterSkin::BaseMapSTR = platform::Material::PropertyToID("_BaseMap");

void CharacterSkin::Construct(CharactersSkinsHub* skinsHub_,
                              const Core::ConfigAssets::SO_GameSettings& gameSettings_) {
    // The hub may be null. The settings are kept by address, so they must outlive this component.
    skinsHub = skinsHub_;
    gameSettings = &gameSettings_;
}

void CharacterSkin::Start() {
    SelectAndSetSkin();
    // A random character stays out of this: dressing again would draw it a new look whenever the
    // player changed skin.
    if (skinsHub && !setRandom && gameSettings) {
        _skinChangedSubscription =
            skinsHub->OnPlayerSkinChanged.Subscribe(this, [this] { SelectAndSetSkin(); });
    }
}

void CharacterSkin::OnDestroy() {
    if (skinsHub) skinsHub->OnPlayerSkinChanged.Unsubscribe(_skinChangedSubscription);
}

void CharacterSkin::SelectAndSetSkin() {
    // Built outside any scope (a gallery of templates) there are no settings to dress from: the
    // authored look stays.
    if (!gameSettings) return;
    // Tested before setRandom, which therefore has no effect without a hub.
    if (!skinsHub) {
        SetSkin(gameSettings->PlayerSkinSet);
    } else if (setRandom) {
        SetSkin(skinsHub->GetRandomSkinSet());
    } else {
        SetSkin(skinsHub->GetPlayerSkin());
    }
}

void CharacterSkin::SetSkin(const SkinSet& skinSet) {
    auto materials = characterRenderer->materials();
    // Checking the higher slot covers the skin's slot too. This return and the next come before
    // any change, so the old hair stays as well.
    if (materials.size() <= kUniformSlot) {
        platform::Log::Error(gameObject().name() + ": the character renderer has fewer than four materials");
        return;
    }
    if (!materialLibrary) {
        platform::Log::Error(gameObject().name() + ": no material library to find the skin's pieces in");
        return;
    }
    if (auto uniform = materialLibrary->FindTexture(skinSet.UniformTexture)) {
        // Changes the material already in the slot, unlike the skin below, which gets a new one.
        materials[kUniformSlot]->SetTexture(BaseMapSTR, std::move(uniform));
    } else {
        platform::Log::Error(gameObject().name() + ": there is no uniform texture \"" +
                             skinSet.UniformTexture + "\"; the uniform stays as authored");
    }
    if (const auto skin = materialLibrary->FindMaterial(skinSet.SkinMaterial)) {
        // A copy, so later changes to this character's skin do not reach the library's material.
        materials[kSkinSlot] = std::make_shared<platform::Material>(*skin);
    } else {
        platform::Log::Error(gameObject().name() + ": there is no skin material \"" + skinSet.SkinMaterial +
                             "\"; the skin stays as authored");
    }
    if (platform::GameObject* old = _hair.get()) engine().Destroy(*old);
    // Cleared even when no new hair follows, so the next dressing does not destroy the same object
    // twice.
    _hair = {};
    if (skinSet.HairPrefab) {
        // Built outside any scope: hair has nothing to inject.
        platform::SceneGraph::ConstructionBatch batch(engine().objects());
        platform::GameObject& hair = skinSet.HairPrefab->Build(engine());
        hair.transform().SetParent(&headWearHolder->transform(), false);
        _hair = hair;
    }
    // The new skin material has only been put in the local list so far; this hands it to the
    // renderer.
    characterRenderer->SetMaterials(std::move(materials));
}

}  // namespace VALMOR::PlayerSystems
