/*
 * Draws small scenes into an offscreen GL context and checks the result by reading pixels back and
 * comparing them with expected colours. The fixture builds an engine with a camera, a light and
 * two shapes. Each test changes that scene, renders a frame, and maps world points through the
 * main camera to pixels. Pixel lookups read the last frame copied back, so a change to the scene
 * shows up after another draw. Tests on uploads, caching and draw counts read the renderer's
 * statistics instead. The last test needs no GL and checks the arithmetic of shadow fading alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera/CameraShake.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "platform/screen/Screen.h"
#include "support/GlTestContext.h"

namespace platform {
namespace {

using testing_gl::GlTestContext;
using Pixel = GlTestContext::Pixel;

const int kBaseColor = Material::PropertyToID("_BaseColor");

// Clamping comes before scaling, so a colour sum above 1 compares as 255, as it would be stored in
// an 8-bit buffer. For example 0.2 becomes 51 and 0.6 becomes 153.
int Channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

::testing::AssertionResult Near(const Pixel& p, const Color& c, int tolerance) {
    // Alpha is left out of the comparison. The tolerance applies to each channel separately, so
    // one channel out of range is enough to fail.
    const int r = Channel(c.r), g = Channel(c.g), b = Channel(c.b);
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not within " << tolerance << " of ("
           << r << ", " << g << ", " << b << ")";
}

// Each call makes a new material, so recolouring one shape leaves the others as they were.
std::shared_ptr<Material> Flat(const Color& color) {
    auto material = std::make_shared<Material>("Flat");
    material->SetColor(kBaseColor, color);
    return material;
}

// A small scene on a bare engine: an orthographic main camera at z = -10 looking along +z, a light
// shining the same way (onto every face turned to the camera), a red box left of the centre and a
// blue sphere right of it.
class GlSceneRendererTest : public ::testing::Test {
protected:
    // With an orthographic half-height of 3 m, 240 rows cover 6 m, which is 40 pixels a metre. The
    // 160 columns then cover 4 m, so x runs from -2 to 2 and y from -3 to 3. The probe points
    // below rely on these numbers.
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;
    static constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
    static constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
    static constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

    GlSceneRendererTest() : gl_(kWidth, kHeight) {}

    void SetUp() override {
        // The skip returns from here, and the test body does not run, so the renderer and the
        // pointers below stay empty without a context.
        if (!gl_.ok()) GTEST_SKIP() << "no GL context on SDL's offscreen driver: " << gl_.error();
        // The renderer is created late because it needs the GL context to be current, and the
        // check above has just established that.
        renderer_.emplace();
        engine_.screen().SetSize(kWidth, kHeight);
        GameObject& cameraObject = engine_.CreateObject("Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = &cameraObject.AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 3.0f;
        camera_->backgroundColor = kBackground;
        camera_->isMainCamera = true;
        light_ = &engine_.CreateObject("Light").AddComponent<Light>();

        // The fixture keeps its own reference to both meshes, so destroying a shape's object does
        // not by itself release its mesh.
        boxMesh_ = std::make_shared<const Mesh>(MeshBuilder::Build(BoxShape{Vector3(1.0f)}));
        sphereMesh_ = std::make_shared<const Mesh>(MeshBuilder::Build(SphereShape{0.6f, 24, 12}));
        box_ = &Add("Box", boxMesh_, kRed, {-1.0f, 0.0f, 0.0f});
        sphere_ = &Add("Sphere", sphereMesh_, kBlue, {1.2f, 0.0f, 0.0f});
    }

    Renderer& Add(const char* name, std::shared_ptr<const Mesh> mesh, const Color& color, const Vector3& at,
                  Transform* parent = nullptr) {
        GameObject& object = engine_.CreateObject(name, parent);
        object.transform().SetPosition(at);
        return object.AddComponent<Renderer>(std::move(mesh), Flat(color));
    }

    // Reading back straight after drawing keeps the pixel copy in step with the frame. The lookups
    // that follow cost no further GL calls.
    void Draw() {
        renderer_->Draw(engine_, kWidth, kHeight);
        gl_.ReadBack();
    }
    // The pixel where the main camera shows `world`, after a fresh frame.
    Pixel Probe(const Vector3& world) {
        Draw();
        return At(world);
    }
    // The same, from the last frame.
    Pixel At(const Vector3& world) const {
        // Screen coordinates and the pixel buffer both start at the bottom left, so no flip is
        // needed. A point outside the view reads the nearest border pixel, because the lookup
        // clamps.
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        return gl_.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // Declared before the renderer and so destroyed after it: the context still exists while the
    // renderer is torn down.
    GlTestContext gl_;
    std::optional<GlSceneRenderer> renderer_;
    Engine engine_;
    // Not owned: these point into objects held by the engine, and are filled in once the context
    // is known to work.
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    std::shared_ptr<const Mesh> boxMesh_;
    std::shared_ptr<const Mesh> sphereMesh_;
    Renderer* box_ = nullptr;
    Renderer* sphere_ = nullptr;
};

TEST_F(GlSceneRendererTest, ShapesShowTheirColoursLitOverTheBackground) {
    Draw();
    // Two opposite corners, both well away from the shapes, show that the clear covers the whole
    // target.
    EXPECT_TRUE(Near(gl_.At(2, 2), kBackground, 1));
    EXPECT_TRUE(Near(gl_.At(kWidth - 3, kHeight - 3), kBackground, 1));
    // Straight into the light: the base colour, a little brighter at most.
    const Pixel lit = At(box_->transform().position());
    EXPECT_TRUE(Near(lit, kRed, 40));
    const Pixel ball = At(sphere_->transform().position());
    EXPECT_TRUE(Near(ball, kBlue, 40));

    // Turned away from the light, a face keeps only the fill: same hue, clearly darker.
    light_->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // The light has turned, so this needs a new frame; the earlier pixel was copied out and still
    // holds the lit value.
    const Pixel shaded = Probe(box_->transform().position());
    // The ratio checks the hue apart from the brightness: the base colour has nine times as much
    // red as green, and dimming should keep red well ahead.
    EXPECT_GT(shaded.r, 3 * shaded.g);
    EXPECT_LT(shaded.r, lit.r - 40);
    EXPECT_GT(shaded.r, 60);
}

TEST_F(GlSceneRendererTest, HiddenRenderersDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(Renderer&)> hide;
    };
    const Case cases[] = {
        {"disabled renderer", [](Renderer& r) { r.SetEnabled(false); }},
        {"inactive object", [](Renderer& r) { r.gameObject().SetActive(false); }},
        {"inactive parent",
         [this](Renderer& r) {
             GameObject& parent = engine_.CreateObject("Parent");
             r.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
        {"no mesh", [](Renderer& r) { r.SetSharedMesh(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At y = 2 the box spans 1.5 to 2.5, clear of the two fixture shapes, so once it is hidden
        // the background is all that is left there.
        Renderer& r = Add("Hidden", boxMesh_, kRed, {0.0f, 2.0f, 0.0f});
        // Proves the box was visible first; without this, the check after hiding would also pass
        // for a box that had not been drawn at all.
        ASSERT_FALSE(Near(Probe({0.0f, 2.0f, 0.0f}), kBackground, 1));
        c.hide(r);
        EXPECT_TRUE(Near(Probe({0.0f, 2.0f, 0.0f}), kBackground, 1));
        // Removes this row's box before the next one is added at the same place. The zero-length
        // frame lets the removal go through without advancing time.
        engine_.Destroy(r.gameObject());
        engine_.Frame(0.0);
    }
}

TEST_F(GlSceneRendererTest, NearerShapesCoverFartherOnes) {
    const Vector3 boxCentre = box_->transform().position();
    struct Case {
        const char* name;
        float sphereZ;  // the box spans z -0.5 to 0.5; the camera is at -10
        Color seen;
    };
    const Case cases[] = {{"sphere in front", -1.5f, kBlue}, {"sphere behind", 1.5f, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Centred on the box in x and y, the sphere of radius 0.6 spans z -2.1 to -0.9 in the
        // first case and 0.9 to 2.1 in the second, so it never cuts into the box. It was created
        // after the box in both cases, so creation order alone cannot satisfy both rows.
        sphere_->transform().SetPosition({boxCentre.x, boxCentre.y, c.sphereZ});
        EXPECT_TRUE(Near(Probe(boxCentre), c.seen, 40));
    }
}

TEST_F(GlSceneRendererTest, TheMainCameraChoosesTheView) {
    constexpr Color kOther{0.7f, 0.6f, 0.1f, 1.0f};
    GameObject& otherObject = engine_.CreateObject("Other camera");
    otherObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& other = otherObject.AddComponent<Camera>();
    other.orthographic = true;
    other.backgroundColor = kOther;
    struct Case {
        const char* name;
        bool firstIsMain;
        bool firstEnabled;
        bool otherEnabled;
        Color cleared;
    };
    const Case cases[] = {
        {"the one marked main, though created first", true, true, true, kBackground},
        {"none marked: the first", false, true, true, kBackground},
        {"the main one disabled: the other", true, false, true, kOther},
        {"no camera: black", true, false, false, Color::Black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets all four flags, so no row depends on what the one before it left behind.
        camera_->isMainCamera = c.firstIsMain;
        other.isMainCamera = false;
        camera_->SetEnabled(c.firstEnabled);
        other.SetEnabled(c.otherEnabled);
        Draw();
        EXPECT_TRUE(Near(gl_.At(2, 2), c.cleared, 1));
    }
    // Marking the later one main wins over the first.
    camera_->SetEnabled(true);
    other.SetEnabled(true);
    camera_->isMainCamera = false;
    other.isMainCamera = true;
    Draw();
    EXPECT_TRUE(Near(gl_.At(2, 2), kOther, 1));
}

TEST_F(GlSceneRendererTest, EmissionAddsAndFogLayersFadeFarAndLowShapes) {
    constexpr Color kVerticalFog{0.1f, 0.8f, 0.3f, 1.0f};
    constexpr Color kDistanceFog{0.8f, 0.2f, 0.8f, 1.0f};
    // Both layers exist in every case below. Their colours differ strongly, so the pixel tells
    // which of the two took over.
    for (const auto& [kind, fog] : {std::pair{FogLayer::Kind::Vertical, kVerticalFog},
                                    std::pair{FogLayer::Kind::Distance, kDistanceFog}}) {
        engine_.CreateObject("Fog")
            .AddComponent<FogLayer>(kind, nullptr)
            .material()
            .SetColor("_FogColor", fog);
    }

    struct Case {
        const char* name;
        Vector3 cameraAt;
        float ahead;  // how far in front of the camera the box is
        Color emission;
        Color seen;
        // Loose where lighting shades the result, tight where emission or fog should have replaced
        // it completely.
        int tolerance;
    };
    const Case cases[] = {
        {"near, no emission: its own colour", {0.0f, 0.0f, -10.0f}, 10.0f, Color::Black(), kRed, 40},
        {"emission adds up to white", {0.0f, 0.0f, -10.0f}, 10.0f, Color::White(), Color::White(), 2},
        {"far from the camera: the distance fog",
         {0.0f, 0.0f, -10.0f},
         400.0f,
         Color::Black(),
         kDistanceFog,
         2},
        {"far below the ground: the vertical fog",
         {0.0f, -60.0f, -10.0f},
         10.0f,
         Color::Black(),
         kVerticalFog,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera_->transform().SetPosition(c.cameraAt);
        // The box moves along with the camera and stays on its axis, so it fills the middle of the
        // view at any distance, the projection being orthographic. With the camera at y = -60 and
        // 10 m ahead, the box lands at (0, -60, 0).
        const Vector3 at = c.cameraAt + Vector3{0.0f, 0.0f, c.ahead};
        box_->transform().SetPosition(at);
        // Set in each row, also to black, since the white of an earlier row would otherwise carry
        // over.
        box_->material().SetColor("_EmissionColor", c.emission);
        EXPECT_TRUE(Near(Probe(at), c.seen, c.tolerance));
    }
}

TEST_F(GlSceneRendererTest, MeshesUploadOnceAndGoWithTheirLastRenderer) {
    Add("Second box", boxMesh_, kBlue, {0.0f, 2.0f, 0.0f});
    Draw();
    // Three renderers but two meshes: both boxes share one, so it is uploaded once and drawn
    // twice.
    EXPECT_EQ(renderer_->stats().meshUploads, 2);
    EXPECT_EQ(renderer_->stats().cachedMeshes, 2u);
    EXPECT_EQ(renderer_->stats().meshesDrawn, 3);
    Draw();
    // The upload count covers the last draw alone, not the renderer's lifetime; an unchanged scene
    // uploads nothing.
    EXPECT_EQ(renderer_->stats().meshUploads, 0);

    engine_.Destroy(sphere_->gameObject());
    engine_.Frame(0.0);
    // This drops the last reference to the sphere mesh, after the renderer's own went with its
    // object. The next draw can then discard the GPU copy.
    sphereMesh_.reset();
    Draw();
    EXPECT_EQ(renderer_->stats().cachedMeshes, 1u);

    // A mesh made in the memory of one gone before any frame noticed must be uploaded as itself, not
    // drawn from the old copy: both live in one slot here, so they share the address for sure.
    alignas(Mesh) static unsigned char slot[sizeof(Mesh)];
    // Builds the mesh in the static slot by placement new. The deleter runs the destructor but
    // frees nothing, as the storage was not allocated. The previous occupant must be gone before
    // the next call.
    const auto inSlot = [](Mesh mesh) {
        return std::shared_ptr<const Mesh>(new (slot) Mesh(std::move(mesh)),
                                           [](const Mesh* m) { m->~Mesh(); });
    };
    Renderer& before =
        Add("Before", inSlot(MeshBuilder::Build(SphereShape{0.6f, 24, 12})), kBlue, {1.2f, 0.0f, 0.0f});
    Draw();
    // This renderer held the only reference to its mesh, so the slot is vacated here. No draw
    // happens before the slot is refilled, so the renderer gets no chance to notice the gap.
    engine_.Destroy(before.gameObject());
    engine_.Frame(0.0);
    Add("After", inSlot(MeshBuilder::Build(BoxShape{Vector3(1.6f)})), kBlue, {1.2f, 0.0f, 0.0f});
    // The box reaches where the sphere did not.
    EXPECT_TRUE(Near(Probe({1.2f + 0.7f, 0.7f, 0.0f}), kBlue, 60));
    // One upload for the new mesh. The cache then holds the shared box mesh and this one, with the
    // entry for the old occupant gone.
    EXPECT_EQ(renderer_->stats().meshUploads, 1);
    EXPECT_EQ(renderer_->stats().cachedMeshes, 2u);
}

TEST_F(GlSceneRendererTest, LinesAreCameraFacingStripsInTheirGradient) {
    constexpr Color kGreen{0.1f, 0.9f, 0.2f, 1.0f};
    GameObject& object = engine_.CreateObject("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    // Half the width lies on each side of the points, so the strip covers y 1.85 to 2.15. The
    // probes at 2.0 and 2.1 fall on it and the one at 2.3 falls outside.
    line.width = 0.3f;
    const Vector3 points[] = {{-1.8f, 2.0f, -1.0f}, {0.0f, 2.0f, -1.0f}, {1.8f, 2.0f, -1.0f}};
    line.SetPositionCount(3);
    line.SetPositions(points);
    struct Case {
        const char* name;
        float alpha;
        Color seen;
    };
    const Case cases[] = {
        {"opaque", 1.0f, kGreen},
        {"half see-through: blended over the background", 0.5f, Lerp(kGreen, kBackground, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gradient gradient;
        const Gradient::ColorKey colors[] = {{kGreen, 0.0f}};
        // Opacity comes from the alpha keys, not from the colour key. At 0.5, green over the
        // background gives (0.15, 0.65, 0.4).
        const Gradient::AlphaKey alphas[] = {{c.alpha, 0.0f}};
        gradient.SetKeys(colors, alphas);
        line.SetColorGradient(gradient);
        Draw();
        for (const Vector3& p : {Vector3{-1.0f, 2.0f, -1.0f}, Vector3{0.9f, 2.1f, -1.0f}}) {
            EXPECT_TRUE(Near(At(p), c.seen, 3));
        }
        // Outside its width, nothing.
        EXPECT_TRUE(Near(At({0.0f, 2.3f, -1.0f}), kBackground, 1));
    }
    // Over a shape: drawn in front of the box (nearer) and hidden behind it (farther).
    line.SetPositions(std::vector<Vector3>{{-1.8f, 0.0f, -1.0f}, {-1.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}});
    // The gradient from the last case is still set, so the line is half see-through and the box's
    // red is mixed in.
    EXPECT_TRUE(Near(Probe({-1.0f, 0.0f, 0.0f}), Lerp(kGreen, kRed, 0.5f), 40));
    line.SetPositions(std::vector<Vector3>{{-1.8f, 0.0f, 1.0f}, {-1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}});
    // At z = 1 the line lies behind the box, whose back face is at 0.5, so depth hides it although
    // it is blended.
    EXPECT_TRUE(Near(Probe({-1.0f, 0.0f, 0.0f}), kRed, 40));
    // The line is disabled and then put back at y = 2, where it showed before, so a clear pixel
    // there means it was not drawn.
    line.SetEnabled(false);
    line.SetPositions(points);
    EXPECT_TRUE(Near(Probe({0.0f, 2.0f, -1.0f}), kBackground, 1));
}

TEST_F(GlSceneRendererTest, OutlinesRunUnderTheirLinesAndFadeWithThem) {
    constexpr Color kRim{0.1f, 0.1f, 0.3f, 1.0f};
    GameObject& object = engine_.CreateObject("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.width = 0.3f;
    // The outline adds its width on each side: the line ends 0.15 m from the middle and the
    // outline at 0.30 m. The probes at 0.23 and 0.36 fall on the outline and just beyond it.
    line.outlineWidth = 0.15f;
    line.outlineColor = kRim;
    const Vector3 points[] = {{-1.8f, 2.0f, -1.0f}, {0.0f, 2.0f, -1.0f}, {1.8f, 2.0f, -1.0f}};
    line.SetPositionCount(3);
    line.SetPositions(points);
    // At alpha 0.5 the background and rim mix to (0.15, 0.25, 0.45) beside the line. White at half
    // strength over that gives (0.575, 0.625, 0.725) in the middle, so the outline also runs
    // beneath the line.
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        Gradient gradient;
        const Gradient::ColorKey colors[] = {{Color::White(), 0.0f}};
        const Gradient::AlphaKey alphas[] = {{alpha, 0.0f}};
        gradient.SetKeys(colors, alphas);
        line.SetColorGradient(gradient);
        Draw();
        // The line over its outline at the middle, the outline alone beside it, then the sky.
        EXPECT_TRUE(
            Near(At({0.0f, 2.0f, -1.0f}), Lerp(Lerp(kBackground, kRim, alpha), Color::White(), alpha), 3));
        for (const float side : {-1.0f, 1.0f}) {
            EXPECT_TRUE(Near(At({0.5f, 2.0f + side * 0.23f, -1.0f}), Lerp(kBackground, kRim, alpha), 3));
            EXPECT_TRUE(Near(At({0.5f, 2.0f + side * 0.36f, -1.0f}), kBackground, 1));
        }
    }
    line.outlineWidth = 0.0f;
    EXPECT_TRUE(Near(Probe({0.5f, 2.23f, -1.0f}), kBackground, 1)) << "no width, no outline";
}

TEST_F(GlSceneRendererTest, SubMeshesWearTheirOwnSlotsAndPartsABorrowedOne) {
    constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
    const MeshBuilder::Part parts[] = {
        {BoxShape{Vector3(0.8f)}, {-0.6f, 0.0f, 0.0f}, math::Identity(), 0},
        {BoxShape{Vector3(0.8f)}, {0.6f, 0.0f, 0.0f}, math::Identity(), 1},
    };
    // The last number of each part is its sub-mesh, and sub-mesh n is drawn with material slot n.
    // The boxes span x -1.0 to -0.2 and 0.2 to 1.0, so each probe hits just one.
    auto pair = std::make_shared<const Mesh>(MeshBuilder::Combine(parts, 2));
    GameObject& object = engine_.CreateObject("Pair");
    object.transform().SetPosition({0.0f, 2.0f, 0.0f});
    Renderer& body = object.AddComponent<Renderer>(pair, std::vector{Flat(kRed), Flat(kBlue)});
    // Its own white material should not show; any blue seen here must come from the borrowed slot.
    Renderer& part = Add("Part", sphereMesh_, Color::White(), {0.0f, -2.0f, 0.0f});
    part.DrawWithSlotOf(body, 1);
    Draw();
    EXPECT_TRUE(Near(At({-0.6f, 2.0f, 0.0f}), kRed, 40));
    EXPECT_TRUE(Near(At({0.6f, 2.0f, 0.0f}), kBlue, 40));
    EXPECT_TRUE(Near(At({0.0f, -2.0f, 0.0f}), kBlue, 40)) << "the part wears the pair's second slot";
    EXPECT_EQ(renderer_->stats().meshesDrawn, 5) << "box, sphere, the pair's two sub-meshes, the part";

    // A base map tints its slot's colour, wherever the slot is worn.
    auto cloth = std::make_shared<Material>("Cloth");
    // White leaves the map's colour unchanged when the two are multiplied, so the expected pixel
    // is the map's green itself.
    cloth->SetColor(kBaseColor, Color::White());
    cloth->SetTexture("_BaseMap", std::make_shared<const Texture>("green", kGreen));
    // The slots are replaced after the part borrowed one, and the part is expected to follow: it
    // borrows the slot, not the material that was in it at the time.
    body.SetMaterials({Flat(kRed), cloth});
    Draw();
    EXPECT_TRUE(Near(At({0.6f, 2.0f, 0.0f}), kGreen, 40));
    EXPECT_TRUE(Near(At({0.0f, -2.0f, 0.0f}), kGreen, 40));
    EXPECT_TRUE(Near(At({-0.6f, 2.0f, 0.0f}), kRed, 40));
}

TEST_F(GlSceneRendererTest, PlayingParticlesShowAtTheirObject) {
    GameObject& object = engine_.CreateObject("Sparks");
    object.transform().SetPosition({0.0f, 2.0f, -1.0f});
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.duration = 1.0f;
    EXPECT_TRUE(Near(Probe({0.0f, 2.0f, -1.0f}), kBackground, 1));
    particles.Play();
    // No time passes between starting and drawing, so the particles must already show at age zero.
    EXPECT_FALSE(Near(Probe({0.0f, 2.0f, -1.0f}), kBackground, 30));
    EXPECT_EQ(renderer_->stats().particleSystemsDrawn, 1);
    particles.Stop();
    EXPECT_TRUE(Near(Probe({0.0f, 2.0f, -1.0f}), kBackground, 1));
}

// One spark that stays where its effect is, `radius` metres across half its side, all its life.
ParticleSystem& Spark(Engine& engine, const Vector3& at, float radius, const Color& color,
                      ParticleSystem::Blend blend) {
    GameObject& object = engine.CreateObject("Spark");
    object.transform().SetPosition(at);
    ParticleSystem& spark = object.AddComponent<ParticleSystem>();
    spark.sparkCount = 1;
    spark.speed = 0.0f;
    spark.duration = 100.0f;
    // Equal start and end values keep size and colour independent of age, so the pixels can be
    // predicted.
    spark.size = spark.endSize = radius;
    spark.startColor = spark.endColor = color;
    spark.blend = blend;
    spark.Play();
    return spark;
}

TEST_F(GlSceneRendererTest, SparksAreSoftRoundSpritesThatAddLightOrCoverWhatIsBehind) {
    struct Case {
        const char* name;
        ParticleSystem::Blend blend;
        bool covers;
    };
    const Vector3 at{0.0f, 2.0f, -1.0f};
    const Color kBackgroundPixel = kBackground;
    for (const Case& c : {Case{"adds", ParticleSystem::Blend::Additive, false},
                          Case{"covers", ParticleSystem::Blend::Alpha, true}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem& spark = Spark(engine_, at, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, c.blend);
        const Pixel centre = Probe(at);
        const Pixel halfway = At(at + Vector3(0.7f, 0.0f, 0.0f));
        // This point is about 1.27 m from the centre, outside the spark's 1 m radius but still
        // inside the square sprite that carries it.
        const Pixel corner = At(at + Vector3(0.9f, 0.9f, 0.0f));
        // Two metres to the right is the edge of the view: x comes out at pixel 160 and is clamped
        // to 159, which the spark does not reach.
        const Pixel background = At(at + Vector3(0.0f, 0.0f, 0.0f) + Vector3(2.0f, 0.0f, 0.0f));
        EXPECT_TRUE(Near(background, kBackgroundPixel, 1));
        EXPECT_GT(centre.r, background.r + 150) << "the spark's colour at its centre";
        if (c.covers) {
            EXPECT_LT(centre.b, background.b - 50) << "what is behind is hidden";
        } else {
            // The spark has no blue of its own, so adding its light must leave the background's
            // blue in place.
            EXPECT_GE(centre.b, background.b) << "what is behind still shows through the light";
        }
        EXPECT_GT(halfway.r, background.r + 10) << "still glowing toward the rim";
        EXPECT_LT(halfway.r, centre.r - 40) << "but fainter than at the centre";
        EXPECT_TRUE(Near(corner, kBackgroundPixel, 2)) << "round: nothing in the corners of its square";
        engine_.Destroy(spark.gameObject());
        engine_.Frame(0.0);
    }
}

TEST_F(GlSceneRendererTest, ParticlesTakeTheirPlaceAmongSeeThroughMeshesByDepth) {
    // A half see-through blue box at z 0, and a covering red spark in front of it or behind it.
    Add("Glass", boxMesh_, {0.1f, 0.2f, 0.9f, 0.5f}, {0.0f, 2.0f, 0.0f});
    std::vector<Pixel> seen;
    // The glass spans z -0.5 to 0.5, so the spark lies fully outside it each time. The glass is
    // created first in both rounds, so creation order cannot explain both results.
    for (float z : {-1.0f, 1.0f}) {
        ParticleSystem& spark =
            Spark(engine_, {0.0f, 2.0f, z}, 0.8f, {1.0f, 0.0f, 0.0f, 1.0f}, ParticleSystem::Blend::Alpha);
        seen.push_back(Probe({0.0f, 2.0f, z}));
        engine_.Destroy(spark.gameObject());
        engine_.Frame(0.0);
    }
    const Pixel front = seen[0];
    const Pixel behind = seen[1];
    EXPECT_GT(front.r, behind.r + 40) << "in front, the spark is seen whole";
    // Half-opaque glass over the red spark lets through about half the red and adds its own blue,
    // while the spark in front covers that blue.
    EXPECT_GT(behind.b, front.b + 40) << "behind, it is seen through the blue glass";
}

TEST_F(GlSceneRendererTest, AShakeMovesOnlyThePictureAndSettles) {
    CameraShake& shake = camera_->gameObject().AddComponent<CameraShake>();
    shake.amplitude = 0.5f;
    const Vector3 cameraAt = camera_->transform().position();
    // The box's left edge in the middle row, in pixels.
    const auto leftEdge = [this] {
        Draw();
        for (int x = 0; x < kWidth; ++x)
            if (gl_.At(x, kHeight / 2).r > 150) return x;
        return -1;
    };
    const int still = leftEdge();
    // Also rejects the -1 of a missing box, and leaves room for the edge to move left.
    ASSERT_GT(still, 0);
    shake.Kick(1.0f);
    // Into the shake until it has swung well to one side.
    for (int i = 0; i < 20 && std::abs(shake.Offset().x) < 0.15f; ++i) engine_.Frame(0.003);
    const float offset = shake.Offset().x;
    ASSERT_GT(std::abs(offset), 0.15f);
    const int shaken = leftEdge();
    // The view moved right by `offset` metres: the scene moves left, 40 pixels a metre.
    EXPECT_NEAR(shaken - still, -offset * 40.0f, 2.0f);
    EXPECT_EQ(camera_->transform().position(), cameraAt) << "the camera itself stays";
    // A step as long as the whole shake carries it past its end, so the picture must return to
    // exactly the same column.
    engine_.Frame(shake.seconds);
    EXPECT_EQ(leftEdge(), still);
}

TEST_F(GlSceneRendererTest, BlobShadowsDarkenTheGroundUnderTheirObject) {
    // Looking straight down on a white floor whose top is at y = 0.
    camera_->transform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, math::Euler({90.0f, 0.0f, 0.0f}));
    box_->gameObject().SetActive(false);
    sphere_->gameObject().SetActive(false);
    Add("Floor", std::make_shared<const Mesh>(MeshBuilder::Build(BoxShape{{10.0f, 0.2f, 10.0f}})),
        Color::White(), {0.0f, -0.1f, 0.0f});
    GameObject& object = engine_.CreateObject("Ball");
    object.transform().SetPosition({0.5f, 1.0f, 0.5f});
    BlobShadow& shadow = object.AddComponent<BlobShadow>();
    shadow.radius = 1.0f;
    shadow.darkness = 0.5f;
    // Zero switches the fading off, so the ball's height of 1 m does not weaken the shadow.
    shadow.fadeHeight = 0.0f;

    Draw();
    // About 2.8 m from the shadow's centre, well beyond its 1 m radius. The checks compare with
    // this pixel rather than with white, because lighting also shades the floor.
    const Pixel floor = At({-1.5f, 0.0f, -1.5f});
    const Pixel under = At({0.5f, 0.0f, 0.5f});
    EXPECT_GT(floor.r, 150);
    EXPECT_NEAR(under.r, floor.r / 2, 8);
    // Soft: between the centre and the rim it is lighter than at the centre.
    const Pixel edge = At({1.3f, 0.0f, 0.5f});
    EXPECT_GT(edge.r, under.r + 20);
    EXPECT_LT(edge.r, floor.r);
    shadow.SetEnabled(false);
    EXPECT_EQ(Probe({0.5f, 0.0f, 0.5f}).r, floor.r);
}

TEST(BlobShadowTest, FadesWithHeightAboveTheGround) {
    Engine engine;
    GameObject& object = engine.CreateObject("Ball");
    BlobShadow& shadow = object.AddComponent<BlobShadow>();
    shadow.darkness = 0.6f;
    shadow.groundY = 2.0f;
    shadow.fadeHeight = 4.0f;
    struct Case {
        float y;
        float darkness;
    };
    // Darkness falls in a straight line from the ground up to the fade height. At y = 4 the object
    // is 2 m up out of 4, so 0.6 * (1 - 2/4) = 0.3. From y = 6 on it stays at zero rather than
    // going negative, and below the ground there is no shadow.
    for (const Case c :
         {Case{2.0f, 0.6f}, Case{4.0f, 0.3f}, Case{6.0f, 0.0f}, Case{9.0f, 0.0f}, Case{1.9f, 0.0f}}) {
        object.transform().SetPosition({0.0f, c.y, 0.0f});
        EXPECT_NEAR(shadow.DarknessNow(), c.darkness, 1e-5f) << "at y = " << c.y;
    }
    // A fade height of zero means no fading, not division by zero: 48 m above the ground the
    // darkness is still full.
    shadow.fadeHeight = 0.0f;
    object.transform().SetPosition({0.0f, 50.0f, 0.0f});
    EXPECT_FLOAT_EQ(shadow.DarknessNow(), 0.6f);
}

}  // namespace
}  // namespace platform
