/*
 * Checks what SceneDrawList::Gather takes from an engine's scene: the camera, a light, lines, fog
 * colours, and mesh draws split into opaque and see-through ones. The fixture brings a camera and
 * a mesh with a gap in its sub-meshes; a test adds objects, gathers and reads the lists. They show
 * the scene as it was at the last Gather, so a change needs another call before it can be seen.
 */
#include "platform/render/SceneDrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

const int kBaseColor = Material::PropertyToID("_BaseColor");

// The alpha also decides the list: a box with alpha 1 lands in opaque(), one with 0.5 in
// transparent().
std::shared_ptr<Material> Flat(const char* name, const Color& color) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(kBaseColor, color);
    return material;
}

// A camera at z = -10 looking along +z and a mesh of three sub-meshes, the middle one empty.
class SceneDrawListTest : public ::testing::Test {
protected:
    SceneDrawListTest() {
        GameObject& eye = engine.CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        camera->isMainCamera = true;
        // The last number is the sub-mesh a part goes into. Nothing goes into 1, and the count of
        // 3 given to Combine makes it exist all the same.
        const MeshBuilder::Part parts[] = {{BoxShape{}, Vector3(0.0f), math::Identity(), 0},
                                           {SphereShape{}, Vector3(0.0f), math::Identity(), 2}};
        threeParts = std::make_shared<const Mesh>(MeshBuilder::Combine(parts, 3));
    }

    std::vector<SceneDrawList::MeshDraw> Draws() {
        scene.Gather(engine);
        std::vector<SceneDrawList::MeshDraw> all(scene.opaque().begin(), scene.opaque().end());
        all.insert(all.end(), scene.transparent().begin(), scene.transparent().end());
        return all;
    }

    // Declared before scene and so destroyed after it; camera points into this engine and is owned
    // by it.
    Engine engine;
    Camera* camera = nullptr;
    std::shared_ptr<const Mesh> threeParts;
    SceneDrawList scene;
};

TEST_F(SceneDrawListTest, EachSubMeshIsDrawnWithItsSlotAndTheColourThatGives) {
    const Color red{0.8f, 0.1f, 0.1f, 1.0f};
    auto cloth = std::make_shared<Material>("Cloth");
    // Times the blue map per channel: 0.5 * 0.2 = 0.1, 1 * 0.4 = 0.4 and 1 * 1 = 1, the base
    // colour expected below.
    cloth->SetColor(kBaseColor, {0.5f, 1.0f, 1.0f, 1.0f});
    cloth->SetTexture("_BaseMap", std::make_shared<const Texture>("blue", Color{0.2f, 0.4f, 1.0f, 1.0f}));
    cloth->SetColor("_EmissionColor", {0.1f, 0.0f, 0.0f, 1.0f});
    // Slots go by sub-mesh number, not by position among the draws: the "-" material belongs to
    // the empty sub-mesh 1, and the second draw, sub-mesh 2, wears cloth.
    Renderer& body = engine.CreateObject("Body").AddComponent<Renderer>(
        threeParts, std::vector{Flat("Red", red), Flat("-", red), cloth});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u) << "the empty sub-mesh is not drawn";
    EXPECT_EQ(draws[0].subMesh, 0u);
    EXPECT_EQ(draws[0].material, body.sharedMaterials()[0].get());
    EXPECT_EQ(draws[0].baseColor, red);
    EXPECT_EQ(draws[0].emission, Color::Black());
    EXPECT_EQ(draws[1].subMesh, 2u);
    EXPECT_EQ(draws[1].material, cloth.get());
    EXPECT_EQ(draws[1].baseColor, (Color{0.1f, 0.4f, 1.0f, 1.0f})) << "base colour times the base map";
    EXPECT_EQ(draws[1].emission, (Color{0.1f, 0.0f, 0.0f, 1.0f}));

    // A slot short: plain white. A body part wearing the body's third slot wears it on every sub-mesh.
    body.SetMaterials({Flat("Red", red)});
    GameObject& arm = engine.CreateObject("Arm");
    arm.AddComponent<Renderer>(threeParts, Flat("Own", red)).DrawWithSlotOf(body, 0);
    const auto fewer = Draws();
    // Two draws from each renderer, as sub-mesh 1 stays empty. The body now has slot 0 alone, so
    // its sub-mesh 2 has no material, while both draws of the arm take the body's slot 0 instead
    // of "Own".
    ASSERT_EQ(fewer.size(), 4u);
    EXPECT_EQ(fewer[1].material, nullptr);
    EXPECT_EQ(fewer[1].baseColor, Color::White());
    EXPECT_EQ(fewer[2].material, body.sharedMaterials()[0].get());
    EXPECT_EQ(fewer[3].material, body.sharedMaterials()[0].get());
}

TEST_F(SceneDrawListTest, SeeThroughPartsComeFarthestFirstAndFogLayersApart) {
    const auto box = std::make_shared<const Mesh>(MeshBuilder::Build(BoxShape{}));
    const auto glass = [this, &box](const char* name, float z) -> Renderer& {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition({0.0f, 0.0f, z});
        return object.AddComponent<Renderer>(box, Flat(name, {1, 1, 1, 0.5f}));
    };
    // Made before the farther one, so the order of creation would give the wrong result and the
    // sort by depth has to turn it round.
    const Renderer& near = glass("Near", 0.0f);
    const Renderer& far = glass("Far", 5.0f);
    Renderer& solid = engine.CreateObject("Solid").AddComponent<Renderer>(box, Flat("Solid", Color::White()));
    // Each kind has its own slot whatever the order; a second layer of a kind is not drawn.
    const struct {
        FogLayer::Kind kind;
        Color fog;
    } layers[] = {{FogLayer::Kind::Distance, {0.4f, 0.5f, 0.6f, 1.0f}},
                  {FogLayer::Kind::Vertical, {0.1f, 0.2f, 0.3f, 1.0f}},
                  {FogLayer::Kind::Distance, Color::Black()}};
    // Slot 0 takes the vertical colour and slot 1 the distance colour, although a distance layer
    // comes first here. The third layer is black so that it would show if the last of a kind won.
    for (const auto& [kind, fog] : layers) {
        auto layer = std::make_shared<Material>("Fog");
        layer->SetColor("_FogColor", fog);
        engine.CreateObject("Fog").AddComponent<FogLayer>(kind, layer);
    }
    scene.Gather(engine);
    ASSERT_EQ(scene.transparent().size(), 2u);
    EXPECT_EQ(scene.transparent()[0].renderer, &far);
    EXPECT_EQ(scene.transparent()[1].renderer, &near);
    // Measured from the camera at z = -10: 5 - (-10) = 15, against 10 for the near box.
    EXPECT_NEAR(scene.transparent()[0].depth, 15.0f, 1e-4f);
    ASSERT_EQ(scene.opaque().size(), 1u);
    EXPECT_EQ(scene.opaque()[0].renderer, &solid);
    EXPECT_EQ(scene.fogLayer(0), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(scene.fogLayer(1), (Color{0.4f, 0.5f, 0.6f, 1.0f})) << "the second distance layer is not drawn";

    solid.SetEnabled(false);
    scene.Gather(engine);
    EXPECT_TRUE(scene.opaque().empty()) << "a disabled renderer draws nothing";
}

TEST_F(SceneDrawListTest, DestroyedPartsAreNotDrawnAndLeaveTheRegistry) {
    const auto box = std::make_shared<const Mesh>(MeshBuilder::Build(BoxShape{}));
    Renderer& doomed =
        engine.CreateObject("Doomed").AddComponent<Renderer>(box, Flat("Doomed", Color::White()));
    engine.CreateObject("Kept").AddComponent<Renderer>(box, Flat("Kept", Color::White()));
    const std::size_t registered = engine.drawables().All<Renderer>().size();
    // The object lives on until the next Frame, so Gather has to leave it out by itself. After
    // that Frame the reference doomed must not be used.
    engine.Destroy(doomed.gameObject());
    scene.Gather(engine);
    ASSERT_EQ(scene.opaque().size(), 1u) << "about to be destroyed: not drawn in its last frame";
    EXPECT_NE(scene.opaque()[0].renderer, &doomed);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine.drawables().All<Renderer>().size(), registered - 1);
}

TEST_F(SceneDrawListTest, TheMainCameraIsSeenThroughAndWithoutACameraNothingIsDrawn) {
    engine.CreateObject("Body").AddComponent<Renderer>(threeParts, Flat("Body", Color::White()));
    engine.CreateObject("Line").AddComponent<LineRenderer>();
    const Light& light = engine.CreateObject("Light").AddComponent<Light>();
    Camera& other = engine.CreateObject("Other").AddComponent<Camera>();
    scene.Gather(engine);
    EXPECT_EQ(scene.camera(), camera);
    EXPECT_EQ(scene.light(), &light);
    EXPECT_EQ(scene.lines().size(), 1u);
    camera->isMainCamera = false;
    scene.Gather(engine);
    EXPECT_EQ(scene.camera(), camera) << "no main camera: the first";

    // Two ways to switch a camera off: the component and its whole object. The Gather before
    // filled the lists, so this also checks that they are emptied when no camera is left.
    camera->SetEnabled(false);
    other.gameObject().SetActive(false);
    scene.Gather(engine);
    EXPECT_EQ(scene.camera(), nullptr);
    EXPECT_TRUE(scene.opaque().empty());
    EXPECT_TRUE(scene.lines().empty());
}

}  // namespace
}  // namespace platform
