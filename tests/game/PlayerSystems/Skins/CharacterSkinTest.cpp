/*
 * Checks how characters get their uniform, skin material and headwear. The skins hub chooses a set
 * of names, either the player's own or a random one that avoids the player's uniform;
 * CharacterSkin then looks the names up in the material library and dresses its renderer on the
 * first frame. The second fixture adds a shop catalogue and a save store, so pieces chosen in the
 * wardrobe override the configured ones, and raising the hub's change event makes the player dress
 * again. Tests must step a frame before reading a look, since nothing is applied at construction.
 */
#include "game/PlayerSystems/Skins/CharacterSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../Core/Save/SaverProject.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/Wardrobe.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneGraph.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::PlayerSystems {
namespace {

using Core::ConfigAssets::SkinSet;

// A level with a skins hub whose uniforms are A, B and C (headwear hat-A, none, hat-C) and skins
// light and dark; the player wears B with the dark skin. The library holds those textures and
// materials.
class CharacterSkinTest : public ::testing::Test {
protected:
    CharacterSkinTest() {
        for (const char* name : {"A", "B", "C"})
            looks->AddTexture(platform::Texture(name, platform::Color::White()));
        for (const char* name : {"light", "dark"}) looks->AddMaterial(platform::Material(name));
        // The null headwear matches B's empty entry in the hub, so the player is bare-headed
        // whichever of the two it is taken from.
        settings.PlayerSkinSet = {"B", "dark", nullptr};
        // Stays open to the end of the constructor, so the hub's lists are filled and Construct
        // has run before the batch closes.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        hub = &engine.CreateObject("Hub").AddComponent<CharactersSkinsHub>();
        // Uniforms and headwear are paired by index: A with hat-A, B with none, C with hat-C. Skin
        // materials are a separate list with its own length.
        hub->uniformTextures = {"A", "B", "C"};
        hub->headWears = {&hatA, nullptr, &hatC};
        hub->skinMaterials = {"light", "dark"};
        hub->Construct(settings);
    }

    // A character whose mesh has four slots, the uniform's with a texture authored in; `injected`
    // false builds it outside any scope.
    CharacterSkin& Character(bool setRandom, CharactersSkinsHub* inScope, bool injected = true) {
        // Covers the whole function, so the skin has its renderer, holder and library by the time
        // the batch closes.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::GameObject& root = engine.CreateObject("Character");
        std::vector<std::shared_ptr<platform::Material>> slots;
        // The order matters: the helpers below read the skin from slot 1 and the uniform from slot
        // 3. Every character starts from these same shared materials, so a write to one of them
        // would show on the others.
        for (const char* name : {"Body", "Skin", "Eyes", "Uniform"}) slots.push_back(authored[name]);
        platform::Renderer& renderer = root.AddComponent<platform::Renderer>(slots);
        CharacterSkin& skin = root.AddComponent<CharacterSkin>();
        skin.setRandom = setRandom;
        skin.characterRenderer = renderer;
        skin.headWearHolder = engine.CreateObject("Head", &root.transform());
        skin.materialLibrary = looks;
        // Without this call the skin has neither hub nor settings, which differs from passing a
        // null hub, where the settings still arrive.
        if (injected) skin.Construct(inScope, settings);
        return skin;
    }
    static platform::Renderer& RendererOf(const CharacterSkin& skin) {
        return *skin.gameObject().GetComponent<platform::Renderer>();
    }
    static std::string Uniform(const CharacterSkin& skin) {
        const platform::Texture* texture =
            RendererOf(skin).sharedMaterials()[3]->GetTexture(CharacterSkin::BaseMapSTR);
        // An empty name means that the slot has no base texture, which is how the authored uniform
        // material starts out.
        return texture ? texture->name() : "";
    }
    static std::string SkinMaterial(const CharacterSkin& skin) {
        return RendererOf(skin).sharedMaterials()[1]->name();
    }
    static std::string Hair(const CharacterSkin& skin) {
        const auto& children = skin.headWearHolder->transform().children();
        // Only the first child is named here, so a test that cares about leftover headwear has to
        // count the children as well.
        return children.empty() ? "" : children.front()->gameObject().name();
    }

    static platform::Template HatTemplate(std::string name) {
        // The name is captured by value because the builder runs later, after this function's
        // parameter is gone.
        return platform::Template(name, [name](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& hat = e.CreateObject(name);
            hat.transform().SetLocalPosition({0, 0.2f, 0});
            return hat;
        });
    }

    platform::Engine engine;
    std::shared_ptr<platform::MaterialLibrary> looks = std::make_shared<platform::MaterialLibrary>();
    Core::ConfigAssets::SO_GameSettings settings;
    // The hub keeps pointers to these two templates, so they must outlive its use, and tests
    // identify headwear by comparing addresses.
    platform::Template hatA = HatTemplate("hat-A");
    platform::Template hatC = HatTemplate("hat-C");
    // Kept as shared pointers so that a test can tell by identity whether a character uses an
    // authored material or its own copy.
    std::map<std::string, std::shared_ptr<platform::Material>> authored = {
        {"Body", std::make_shared<platform::Material>("Body")},
        {"Skin", std::make_shared<platform::Material>("Skin")},
        {"Eyes", std::make_shared<platform::Material>("Eyes")},
        {"Uniform", std::make_shared<platform::Material>("Uniform")},
    };
    CharactersSkinsHub* hub = nullptr;
};

TEST_F(CharacterSkinTest, RandomCharactersNeverWearThePlayersUniformAndKeepItsHeadwear) {
    // A fixed seed makes the counts below the same on every run.
    engine.random().Seed(11);
    std::map<std::string, int> uniforms;
    std::map<std::string, int> skins;
    for (int i = 0; i < 400; ++i) {
        const SkinSet set = hub->GetRandomSkinSet();
        ++uniforms[set.UniformTexture];
        ++skins[set.SkinMaterial];
        // Expects hat-C for anything but A, so a B slipping through would also fail here with its
        // missing headwear.
        EXPECT_EQ(set.HairPrefab, set.UniformTexture == "A" ? &hatA : &hatC)
            << "headwear goes with its uniform";
    }
    EXPECT_EQ(uniforms.size(), 2u);
    // 400 even draws between two uniforms average 200 with a standard deviation of 10, so 40
    // allows four deviations.
    EXPECT_NEAR(uniforms["A"], 200, 40);
    EXPECT_NEAR(uniforms["C"], 200, 40);
    EXPECT_EQ(uniforms.count("B"), 0u);
    EXPECT_NEAR(skins["light"], 200, 40) << "skins drawn independently";

    // Changed after Construct, so the hub has to read the settings at each draw instead of keeping
    // a copy. With Z to exclude, all of A, B and C remain.
    settings.PlayerSkinSet.UniformTexture = "Z";
    uniforms.clear();
    for (int i = 0; i < 300; ++i) ++uniforms[hub->GetRandomSkinSet().UniformTexture];
    EXPECT_EQ(uniforms.size(), 3u) << "a player's uniform outside the pool excludes nothing";
}

TEST_F(CharacterSkinTest, APoolWithNoUniformButThePlayersGivesThePlayersSkin) {
    // Both pools leave nothing to draw once B is excluded: one holds only B, the other is empty.
    for (const std::vector<std::string>& pool : {std::vector<std::string>{"B"}, std::vector<std::string>{}}) {
        hub->uniformTextures = pool;
        // Keeps the two lists the same length. In the first round hat-A ends up paired with B, so
        // the null headwear expected below must come from the player's own set.
        hub->headWears.resize(pool.size(), &hatA);
        const SkinSet set = hub->GetRandomSkinSet();
        EXPECT_EQ(set.UniformTexture, "B") << pool.size() << " uniforms";
        EXPECT_EQ(set.SkinMaterial, "dark");
        EXPECT_EQ(set.HairPrefab, nullptr);
    }
}

TEST_F(CharacterSkinTest, TheSkinIsAppliedWhenTheCharacterStarts) {
    struct Case {
        const char* what;
        bool setRandom;
        bool withHub;
        std::vector<std::string> uniforms;  // any of these
    };
    // The third case asks for a random look but has no hub to draw from, so it falls back to the
    // configured player skin.
    const std::vector<Case> cases = {
        {"the player", false, true, {"B"}},
        {"a random character", true, true, {"A", "C"}},
        {"random without a hub in scope", true, false, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSkin& skin = Character(c.setRandom, c.withHub ? hub : nullptr);
        // Construct has already run, so an empty uniform here shows that dressing waits for the
        // first frame.
        EXPECT_EQ(Uniform(skin), "") << "nothing before the first frame";
        engine.Frame(1.0 / 60.0);
        const std::string uniform = Uniform(skin);
        EXPECT_NE(std::find(c.uniforms.begin(), c.uniforms.end(), uniform), c.uniforms.end()) << uniform;
        EXPECT_EQ(Hair(skin), uniform == "A"   ? "hat-A"
                              : uniform == "C" ? "hat-C"
                                               : "")
            << "B leaves the head bare";
        // Random characters may get either skin, so only the player's is fixed.
        if (!c.setRandom) {
            EXPECT_EQ(SkinMaterial(skin), "dark");
        }
        // B has no headwear to measure. The random case draws A or C, so it always gets here.
        if (!Hair(skin).empty()) {
            EXPECT_EQ(skin.headWearHolder->transform().children().front()->localPosition(),
                      platform::Vector3(0, 0.2f, 0))
                << "the template's own placement under the head";
        }
        const auto& slots = RendererOf(skin).sharedMaterials();
        EXPECT_EQ(slots[0]->name(), "Body");
        // These are pointer comparisons: a copy has the same name as its source but is a different
        // object. Slot 0 is copied too, although no skin piece goes on it.
        EXPECT_NE(slots[0], authored["Body"]) << "own copies, never the shared materials";
        // The authored uniform still has no texture, so the new one went onto the character's copy
        // and other users of the material are unaffected.
        EXPECT_EQ(authored["Uniform"]->GetTexture(CharacterSkin::BaseMapSTR), nullptr);
        EXPECT_NE(slots[1], looks->FindMaterial(SkinMaterial(skin))) << "the skin is a copy of the library's";
    }
}

TEST_F(CharacterSkinTest, ANameTheLibraryLacksIsLoggedAndLeavesItsSlotAsAuthored) {
    // Has to exist before the frame that dresses the character, as the errors are logged then.
    platform::LogCapture log;
    // Both names are unknown, so two separate errors show that the first failed lookup does not
    // stop the second.
    settings.PlayerSkinSet = {"pink", "green", nullptr};
    CharacterSkin& skin = Character(false, hub);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Uniform(skin), "");
    EXPECT_EQ(SkinMaterial(skin), "Skin");
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "no uniform texture \"pink\""));
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "no skin material \"green\""));

    CharacterSkin& bare = Character(false, hub);
    // Cleared after Construct but before the first frame, which is when the library is needed.
    bare.materialLibrary = nullptr;
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SkinMaterial(bare), "Skin");
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "no material library"));
}

TEST_F(CharacterSkinTest, BuiltOutsideAnyScopeACharacterKeepsItsAuthoredLook) {
    // Asks for a random look without Construct ever being called, so there are no settings to fall
    // back on and the authored materials must stay.
    CharacterSkin& skin = Character(true, nullptr, false);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Uniform(skin), "");
    EXPECT_EQ(SkinMaterial(skin), "Skin");
    EXPECT_EQ(Hair(skin), "");
}

// The shop sells the hub's uniforms and skins, B and dark being the defaults; the save store's
// wardrobe says what the player chose.
class WornSkinTest : public CharacterSkinTest {
protected:
    WornSkinTest() {
        // The base constructor has already made the hub, and the catalogue member is ready before
        // this body runs, so its address can be handed over here.
        hub->shopCatalogue = &catalogue;
        saver = &Core::Save::testing::StartSaverProject(project, prefs, 0);
    }
    void Choose(const char* id) {
        // A fresh wardrobe each time over the same saved data, so a choice outlives this object
        // and later calls add to it.
        Shop::Wardrobe wardrobe(catalogue, saver->Wardrobe);
        // Owning comes first so that a priced piece can be worn without buying it. The id must be
        // in the catalogue, because the result of Find is dereferenced unchecked.
        wardrobe.Own(*catalogue.Find(id));
        wardrobe.Wear(*catalogue.Find(id));
    }

    // Ids repeat the texture and material names in the hub and library, which is what ties a shop
    // piece to a look. The zero-priced entries are the defaults.
    const Shop::ShopCatalogue catalogue{{
        {"B", "", Shop::ShopSlot::Uniform, 0, {}, {}},
        {"A", "", Shop::ShopSlot::Uniform, 10, {}, {}},
        {"C", "", Shop::ShopSlot::Uniform, 20, {}, {}},
        {"dark", "", Shop::ShopSlot::Skin, 0, {}, {}},
        {"light", "", Shop::ShopSlot::Skin, 10, {}, {}},
        {"ball", "", Shop::ShopSlot::Ball, 0, {}, {}},
    }};
    platform::ScratchDirectory dir;
    // Built from the scratch directory, so it must be declared after it; members are initialised
    // in declaration order.
    platform::PrefsStore prefs{dir / "prefs.json"};
    platform::Scope project{engine, "Project"};
    Core::Save::SimpleSaver* saver = nullptr;
};

TEST_F(WornSkinTest, ThePlayerWearsTheChosenPiecesAndRandomCharactersAvoidTheChosenUniform) {
    EXPECT_EQ(hub->GetPlayerSkin().UniformTexture, "B") << "nothing chosen: the configured skin";
    Choose("C");
    const SkinSet player = hub->GetPlayerSkin();
    EXPECT_EQ(player.UniformTexture, "C");
    EXPECT_EQ(player.HairPrefab, &hatC) << "the headwear that goes with the uniform";
    EXPECT_EQ(player.SkinMaterial, "dark") << "an unchosen slot keeps the configured piece";
    // A choice in another slot leaves the earlier one alone: only the skin material is replaced.
    Choose("light");
    EXPECT_EQ(hub->GetPlayerSkin().SkinMaterial, "light");

    engine.random().Seed(5);
    std::map<std::string, int> uniforms;
    for (int i = 0; i < 300; ++i) ++uniforms[hub->GetRandomSkinSet().UniformTexture];
    EXPECT_EQ(uniforms.count("C"), 0u) << "a random character wore the player's chosen uniform";
    // With C excluded, 300 draws split into about 150 each for A and B, so more than 100 leaves a
    // wide margin.
    EXPECT_GT(uniforms["B"], 100) << "the configured uniform is free for others once the player changed";
    EXPECT_GT(uniforms["A"], 100);
}

TEST_F(WornSkinTest, ThePlayerDressesAgainWhenTheShopChangesTheSkinAndRandomCharactersDoNot) {
    CharacterSkin& player = Character(false, hub);
    CharacterSkin& other = Character(true, hub);
    engine.Frame(1.0 / 60.0);
    // Remembered because the draw may be A or C. Even if it is A, which the player is about to
    // choose, this character must keep it.
    const std::string othersUniform = Uniform(other);
    ASSERT_EQ(Uniform(player), "B");

    Choose("A");
    // Choose only writes to the wardrobe, so the test raises the event itself to have the player
    // dress again.
    hub->OnPlayerSkinChanged.Raise();
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Uniform(player), "A");
    ASSERT_EQ(player.headWearHolder->transform().children().size(), 1u) << "one headwear, not two";
    EXPECT_EQ(Hair(player), "hat-A");
    EXPECT_EQ(Uniform(other), othersUniform);

    // Going back to a uniform without headwear is the harder case: the old hat has to be removed
    // although nothing takes its place.
    Choose("B");
    hub->OnPlayerSkinChanged.Raise();
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Uniform(player), "B");
    EXPECT_EQ(Hair(player), "") << "B's bare head: the old headwear went";
}

}  // namespace
}  // namespace VALMOR::PlayerSystems
