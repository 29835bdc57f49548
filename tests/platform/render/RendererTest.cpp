/*
 * Checks when a Renderer draws with a shared Material and when with its own copy. Setting or
 * reading the shared slots keeps the caller's objects, while the first material() or materials()
 * puts copies in the slots and draws with those from then on. The tests compare pointers to tell a
 * copy from the original, and colours or textures to see whether an edit leaked. The later ones
 * cover property ids and which slot, own or borrowed, DrawnMaterial picks for a sub-mesh.
 */
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kTeal{0, 0.5f, 0.5f, 0.25f};
const auto kNoise = std::make_shared<const Texture>("noise", kRed);
const auto kStripes = std::make_shared<const Texture>("stripes", kTeal);

TEST(RendererTest, OwnMaterialIsCopiedOnFirstAccessAndLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Fog");
    shared->SetColor("_FogColor", kRed);
    shared->SetTexture("_BaseMap", kNoise);
    Renderer& first = engine.CreateObject("a").AddComponent<Renderer>(shared);
    // The witness: an edit through first's material() that reached the shared object would show in
    // this renderer too.
    Renderer& second = engine.CreateObject("b").AddComponent<Renderer>(shared);
    EXPECT_EQ(first.sharedMaterial(), shared);
    EXPECT_FALSE(first.HasOwnMaterial());

    Material& own = first.material();
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(&first.material(), &own) << "made once";
    EXPECT_EQ(first.sharedMaterial().get(), &own) << "it draws with its copy from now on";
    EXPECT_EQ(own.GetColor("_FogColor"), kRed) << "the copy starts as the shared one";
    EXPECT_EQ(own.GetTexture("_BaseMap"), kNoise.get()) << "textures are shared";

    own.SetColor("_FogColor", kTeal);
    EXPECT_EQ(shared->GetColor("_FogColor"), kRed);
    EXPECT_EQ(second.sharedMaterial()->GetColor("_FogColor"), kRed);

    // A new shared material is drawn as it is until the next material().
    auto other = std::make_shared<Material>("Other");
    first.SetSharedMaterial(other);
    EXPECT_EQ(first.sharedMaterial(), other);
    EXPECT_NE(&first.material(), other.get());

    // With no material there is nothing to copy, so material() has to make one and keep it in the
    // slot; the colour is read back through sharedMaterial() to prove that.
    Renderer& bare = engine.CreateObject("c").AddComponent<Renderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    bare.material().SetColor("_EmissionColor", kTeal);
    EXPECT_EQ(bare.sharedMaterial()->GetColor("_EmissionColor"), kTeal);
}

TEST(RendererTest, MaterialSlotsAreCopiedTogetherAndCanBeExchanged) {
    Engine engine;
    auto skin = std::make_shared<Material>("Skin");
    auto cloth = std::make_shared<Material>("Cloth");
    Renderer& renderer = engine.CreateObject("a").AddComponent<Renderer>(std::vector{skin, cloth});
    ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.sharedMaterial(), skin) << "slot 0";

    auto own = renderer.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[1], cloth) << "every slot copied";
    EXPECT_EQ(own[1]->name(), "Cloth");
    EXPECT_EQ(renderer.sharedMaterials()[1], own[1]) << "drawn with the copies";
    EXPECT_EQ(&renderer.material(), own[0].get()) << "copied once";

    own[1]->SetTexture("_BaseMap", kStripes);
    // Swapping the pointer changes this vector alone, while the texture just set went through the
    // pointer into the material the renderer already draws with. SetMaterials(own) is what brings
    // the swap across.
    own[0] = std::make_shared<Material>("Other");
    EXPECT_EQ(renderer.sharedMaterials()[0]->name(), "Skin") << "the list is a copy";
    renderer.SetMaterials(own);
    EXPECT_EQ(renderer.sharedMaterials()[0]->name(), "Other");
    EXPECT_EQ(renderer.sharedMaterials()[1]->GetTexture("_BaseMap"), kStripes.get());
    EXPECT_EQ(cloth->GetTexture("_BaseMap"), nullptr);
}

TEST(RendererTest, PropertiesAreNamedByTextOrStableId) {
    const int fog = Material::PropertyToID("_FogColor");
    EXPECT_EQ(fog, Material::PropertyToID("_FogColor"));
    EXPECT_NE(fog, Material::PropertyToID("_EmissionColor"));
    // Ids are told apart by exact spelling, case included.
    EXPECT_NE(fog, Material::PropertyToID("_fogColor"));

    Material material;
    EXPECT_FALSE(material.HasColor(fog));
    EXPECT_EQ(material.GetColor(fog), Color::Black()) << "unset colours read black";
    EXPECT_EQ(material.GetTexture("_BaseMap"), nullptr);
    material.SetColor(fog, kRed);
    material.SetColor("_FogColor", kTeal);  // the same property
    EXPECT_TRUE(material.HasColor(fog));
    EXPECT_EQ(material.GetColor(fog), kTeal);
    EXPECT_FALSE(material.HasTexture(fog)) << "colours and textures are apart";
}

TEST(RendererTest, SubMeshesWearTheirSlotsOrABorrowedOne) {
    Engine engine;
    auto skin = std::make_shared<Material>("Skin");
    auto cloth = std::make_shared<Material>("Cloth");
    Renderer& body = engine.CreateObject("Body").AddComponent<Renderer>(std::vector{skin, cloth});
    EXPECT_EQ(body.DrawnMaterial(0), skin.get());
    EXPECT_EQ(body.DrawnMaterial(1), cloth.get());
    EXPECT_EQ(body.DrawnMaterial(2), nullptr) << "no slot: plain white";

    auto own = std::make_shared<Material>("Own");
    GameObject& armObject = engine.CreateObject("Arm");
    Renderer& arm = armObject.AddComponent<Renderer>(own);
    // From here the sub-mesh index no longer selects a slot of the arm: index 3 gives cloth as
    // well, though the arm has one slot.
    arm.DrawWithSlotOf(body, 1);
    EXPECT_EQ(arm.DrawnMaterial(0), cloth.get());
    EXPECT_EQ(arm.DrawnMaterial(3), cloth.get()) << "every sub-mesh";
    // The slot as it is when drawn: a skin exchanging it reaches the arm.
    auto red = std::make_shared<Material>("Red");
    body.SetMaterials({skin, red});
    EXPECT_EQ(arm.DrawnMaterial(0), red.get());

    // The body has slots 0 and 1, so slot 5 falls back to the arm's own slot 0.
    arm.DrawWithSlotOf(body, 5);
    EXPECT_EQ(arm.DrawnMaterial(0), own.get()) << "the owner has no such slot";
    // Back to a slot that exists, so that the fallback below can come from the destruction alone.
    // Destroy takes effect with the frame, hence the Frame call before the check.
    arm.DrawWithSlotOf(body, 0);
    engine.Destroy(body.gameObject());
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(arm.DrawnMaterial(0), own.get()) << "the owner is gone";
}

}  // namespace
}  // namespace platform
