/*
 * Checks that the looks chosen in the game settings or drawn from the skins hub end up in the
 * colours the scene really draws. Each test boots a shipped level, and the two drawing tests
 * gather its draw list and sort the draws of one character into shirt and body parts. Those
 * colours are compared by value with a library built here from the same content names, so a wrong
 * name, slot or material shows up as a colour mismatch. The last test checks the names themselves,
 * which the colour comparisons rely on.
 */
#include "content/CharacterLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Obstacles/Unique/JumpingGuy.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawList.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using VALMOR::PlayerSystems::CharacterSkin;

// Built on the first call and kept by the static pointer, so the returned reference stays valid
// for every later test in the process.
const platform::MaterialLibrary& Looks() {
    static const std::shared_ptr<const platform::MaterialLibrary> looks = CharacterLooks::BuildLibrary();
    return *looks;
}

// A missing name records a failure but does not stop the test; the clear colour only lets the
// caller carry on without dereferencing null.
platform::Color UniformColor(const std::string& name) {
    const auto texture = Looks().FindTexture(name);
    EXPECT_NE(texture, nullptr) << name;
    return texture ? texture->color() : platform::Color::Clear();
}
platform::Color SkinColor(const std::string& name) {
    const auto material = Looks().FindMaterial(name);
    EXPECT_NE(material, nullptr) << name;
    return material ? material->GetColor("_BaseColor") : platform::Color::Clear();
}

// What a character's body shows as the scene draws it: each part beside the torso by its object's name
// (the last drawn of a name), and the torso's shirt with the material it is drawn with.
struct BodyColours {
    std::map<std::string, platform::Color> parts;
    platform::Color shirt;
    // Stays null when no opaque draw covers the torso's uniform slot; the pointer is borrowed, not
    // owned.
    const platform::Material* shirtMaterial = nullptr;
};

// Needs a skin whose characterRenderer is set, because the torso's parent defines which body is
// meant.
BodyColours Drawn(platform::Engine& engine, const CharacterSkin& skin) {
    platform::SceneDrawList scene;
    scene.Gather(engine);
    const platform::Renderer& torso = *skin.characterRenderer;
    const platform::Transform* body = torso.transform().parent();
    BodyColours out;
    for (const platform::SceneDrawList::MeshDraw& draw : scene.opaque()) {
        const platform::Transform* t = &draw.renderer->transform();
        // Only direct children of the body count, which keeps out other characters and anything
        // nested deeper, such as a piece attached to a part.
        if (t->parent() != body) continue;
        if (draw.renderer == &torso) {
            // The torso can be drawn once per submesh. Only the uniform slot gives the shirt, and
            // the other slots are skipped without entering the parts map.
            if (draw.subMesh == CharacterLooks::kUniformSlot) {
                out.shirt = draw.baseColor;
                out.shirtMaterial = draw.material;
            }
            continue;
        }
        out.parts[t->gameObject().name()] = draw.baseColor;
    }
    return out;
}

// Names the first child of the holder, or gives an empty string when nothing is worn.
std::string HeadWearOf(const CharacterSkin& skin) {
    const auto& children = skin.headWearHolder->transform().children();
    return children.empty() ? "" : children.front()->gameObject().name();
}

TEST(CharacterLooksTest, ThePlayersUniformAndSkinDrawOnTheWholeBody) {
    support::ShippedLevel game({.adjust = [](VALMOR::Core::ConfigAssets::ContentPack pack) {
        // The pack holds its settings by shared pointer, so the change is made on a copy that then
        // replaces the pointer; other holders of the old settings see no change.
        auto settings = std::make_shared<VALMOR::Core::ConfigAssets::SO_GameSettings>(*pack.GameSettings);
        settings->PlayerSkinSet.UniformTexture = "uniform_red";
        settings->PlayerSkinSet.SkinMaterial = "skin_dark";
        pack.GameSettings = settings;
        return pack;
    }});
    ASSERT_TRUE(game.ready());
    auto* player = game.engine().FindObjectOfType<VALMOR::PlayerSystems::Player>();
    ASSERT_NE(player, nullptr);
    const CharacterSkin& skin = player->CharacterSkin();
    const BodyColours drawn = Drawn(game.engine(), skin);

    EXPECT_EQ(drawn.shirt, UniformColor("uniform_red"));
    // Compares addresses, not colours: an equal-looking material from another slot would still
    // fail.
    EXPECT_EQ(drawn.shirtMaterial,
              skin.characterRenderer->sharedMaterials()[CharacterLooks::kUniformSlot].get())
        << "the shirt is drawn with the uniform's slot";
    for (const char* sleeve : {"LeftShoulder", "RightShoulder"}) {
        // A part that was not drawn makes at() throw, which fails the test instead of comparing a
        // default colour.
        EXPECT_EQ(drawn.parts.at(sleeve), UniformColor("uniform_red")) << sleeve;
    }
    for (const char* bare : {"Head", "LeftElbow", "RightElbow", "LeftKnee", "RightKnee"}) {
        EXPECT_EQ(drawn.parts.at(bare), SkinColor("skin_dark")) << bare;
    }
    EXPECT_NE(drawn.parts.at("Pelvis"), UniformColor("uniform_red")) << "shorts are not the shirt";
    EXPECT_EQ(HeadWearOf(skin), "HeadWear_CapBlue") << "the shipped headwear, as set";
}

TEST(CharacterLooksTest, TheDefenderWearsARandomUniformOtherThanThePlayersWithItsHeadwear) {
    // Level 25, the first of the stadium, has the jumping defender on its first step; the level builds
    // it at once.
    support::ShippedLevel game({.level = 25});
    ASSERT_TRUE(game.ready());
    auto* guy = game.engine().FindObjectOfType<VALMOR::Obstacles::Unique::JumpingGuy>();
    ASSERT_NE(guy, nullptr) << "no defender in level 25";
    auto* skin = guy->gameObject().GetComponentInChildren<CharacterSkin>();
    ASSERT_NE(skin, nullptr) << "the defender takes no skin";
    EXPECT_TRUE(skin->setRandom);
    const auto* hub = game.engine().FindObjectOfType<VALMOR::PlayerSystems::CharactersSkinsHub>();
    ASSERT_NE(hub, nullptr);
    const std::string players = game.pack().GameSettings->PlayerSkinSet.UniformTexture;

    const BodyColours drawn = Drawn(game.engine(), *skin);
    // The pool's size stands for "not found". With four uniforms, worn starts at 4; a match at
    // index 2 sets it to 2 and passes the check below, while no match leaves 4 and stops the test
    // before worn is used as an index.
    std::size_t worn = hub->uniformTextures.size();
    for (std::size_t i = 0; i < hub->uniformTextures.size(); ++i) {
        if (UniformColor(hub->uniformTextures[i]) == drawn.shirt) worn = i;
    }
    ASSERT_LT(worn, hub->uniformTextures.size()) << "the shirt shows none of the pool's uniforms";
    EXPECT_NE(hub->uniformTextures[worn], players);
    // Headwear and uniforms are parallel lists, so one index picks both.
    EXPECT_EQ(HeadWearOf(*skin), hub->headWears[worn]->name()) << "the headwear goes with the uniform";
    bool skinFromPool = false;
    for (const std::string& name : hub->skinMaterials)
        skinFromPool |= drawn.parts.at("Head") == SkinColor(name);
    EXPECT_TRUE(skinFromPool);
}

TEST(CharacterLooksTest, EverySkinPieceTheContentNamesIsThere) {
    support::ShippedLevel game;
    ASSERT_TRUE(game.ready());
    const auto* hub = game.engine().FindObjectOfType<VALMOR::PlayerSystems::CharactersSkinsHub>();
    ASSERT_NE(hub, nullptr);
    // Copies, so the player's own and the default names can be added without changing the hub's
    // pools.
    std::vector<std::string> uniforms = hub->uniformTextures;
    std::vector<std::string> skins = hub->skinMaterials;
    uniforms.push_back(game.pack().GameSettings->PlayerSkinSet.UniformTexture);
    skins.push_back(game.pack().GameSettings->PlayerSkinSet.SkinMaterial);
    uniforms.push_back(CharacterLooks::kDefaultUniform);
    skins.push_back(CharacterLooks::kDefaultSkin);
    for (const std::string& name : uniforms) EXPECT_NE(Looks().FindTexture(name), nullptr) << name;
    for (const std::string& name : skins) EXPECT_NE(Looks().FindMaterial(name), nullptr) << name;
    EXPECT_EQ(hub->headWears.size(), hub->uniformTextures.size());
    // Every uniform its own colour, so each character can be told apart.
    for (std::size_t i = 0; i < hub->uniformTextures.size(); ++i) {
        // Starting after i compares each pair once and never a uniform with itself: four uniforms
        // give six comparisons. The defender test depends on this, since it recognises a uniform
        // by its colour alone.
        for (std::size_t j = i + 1; j < hub->uniformTextures.size(); ++j) {
            EXPECT_NE(UniformColor(hub->uniformTextures[i]), UniformColor(hub->uniformTextures[j]));
        }
    }
}

}  // namespace
}  // namespace content
