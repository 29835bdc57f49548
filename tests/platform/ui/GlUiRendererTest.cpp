/*
 * Draws small UI trees into an OpenGL context with GlUiRenderer and checks the pixels read back.
 * The suite shares one context, renderer and sprite sheet, and if no context can be made its tests
 * are skipped. A test builds canvases and graphics in an Engine, clears the drawable, draws and
 * reads. Tests with several cases use a new Engine for each, so no objects carry over, but they
 * draw into the same context, so they clear it before each draw. GL state that a test changes
 * lasts beyond it unless it is set back.
 */
#include "platform/ui/backend_gl_GlUiRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/ContentDirectory.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGlContext.h"

namespace platform {
namespace {

using Pixel = UiGlContext::Pixel;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// What a pixel reads as after Clear(0, 0, 0), alpha included. Most expectations compare whole
// pixels, so the alpha of 255 counts too.
constexpr Pixel kBlack{0, 0, 0, 255};

// One GL context and renderer for the suite; each test builds its UI in a fresh engine whose screen
// matches the drawable unless it says otherwise.
class GlUiRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The context comes first because the renderer is made for it, and the sprite sheet has to
        // exist before it is passed to the renderer.
        gl_ = std::make_unique<UiGlContext>(kWidth, kHeight);
        // "LeftHalf" covers the left half of its rect.
        sprites_ = std::make_unique<SpriteSheet>(64);
        // In fractions of the rect, the centre (0.25, 0.5) and half size (0.25, 0.5) cover x 0 to
        // 0.5 and y 0 to 1.
        sprites_->Add("LeftHalf",
                      SpriteMask(32).Fill(SpriteMask::RoundedBox({0.25f, 0.5f}, {0.25f, 0.5f}, 0.0f)));
        // Without a working context the renderer stays null. SetUp then skips the test, so no test
        // body gets to use it.
        if (gl_->ok())
            renderer_ = std::make_unique<GlUiRenderer>(
                content::ContentDirectory::Font(content::ContentDirectory::SourceTree()), *sprites_);
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the context it was made in and the sheet it was given
        // still exist.
        renderer_.reset();
        gl_.reset();
        sprites_.reset();
    }

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without GL reports
        // skipped tests, not failed ones.
        if (!gl_->ok()) GTEST_SKIP() << "no GL context to draw in: " << gl_->error;
        // With the screen the same size as the drawable and no reference resolution set, one
        // canvas pixel is one drawable pixel, and tests can use the same numbers for layout and
        // for reading.
        engine.screen().SetSize(kWidth, kHeight);
        gl_->Clear(0, 0, 0);
    }

    GameObject& NewCanvas(int sortingOrder = 0) {
        GameObject& object = engine.CreateObject("Canvas");
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // An element covering min..max from the bottom-left of its parent's rect.
    GameObject& Element(GameObject& parent, Vector2 min, Vector2 max) {
        // Builds in the fixture's own engine. Tests with an engine per case call the static
        // overload and pass theirs.
        return Element(engine, parent, min, max);
    }
    static GameObject& Element(Engine& in, GameObject& parent, Vector2 min, Vector2 max) {
        GameObject& object = in.CreateObject("Element", &parent.transform());
        RectTransform& layout = object.AddComponent<RectTransform>();
        // With both anchors and the pivot in the lower left corner, anchoredPosition is the
        // element's own lower left corner and sizeDelta is its plain size. Anchors that lay apart
        // would add the parent's size to it.
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.0f, 0.0f};
        layout.anchoredPosition = min;
        layout.sizeDelta = max - min;
        return object;
    }
    // A screen-space canvas in an engine of its own whose screen is the drawable.
    static GameObject& FreshCanvas(Engine& fresh) {
        // The object belongs to the engine passed in, so the reference returned is good only as
        // long as that engine lives.
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        return canvas;
    }

    Image& Box(GameObject& parent, Vector2 min, Vector2 max, Color color) {
        Image& image = Element(parent, min, max).AddComponent<Image>();
        image.color = color;
        return image;
    }

    std::vector<Pixel> DrawAndRead() {
        renderer_->Draw(engine, kWidth, kHeight);
        // glGetError reports an error recorded since it was last asked, so one left behind by an
        // earlier GL call would show up here too, not just one from Draw.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return gl_->Read();
    }

    static Pixel At(const std::vector<Pixel>& pixels, int x, int y) {
        // Pixels are stored row by row, with row 0 at the bottom as in the UI's coordinates.
        // Callers must keep x below kWidth and y below kHeight, as nothing checks the index.
        return pixels[static_cast<std::size_t>(y * kWidth + x)];
    }

    // Every pixel inside [min, max) is `inside`, every other one `outside`; reports the first miss.
    static void ExpectRect(const std::vector<Pixel>& pixels, Vector2 min, Vector2 max, Pixel inside,
                           Pixel outside) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The upper edges are left out, so a rect from 40 to 120 covers 80 columns, 40 to
                // 119. When min equals max no pixel is inside and the whole drawable must be
                // `outside`, which is how tests ask for nothing drawn.
                const bool in = x >= min.x && x < max.x && y >= min.y && y < max.y;
                const Pixel want = in ? inside : outside;
                const Pixel got = At(pixels, x, y);
                if (!(got == want)) {
                    // The unary plus turns a channel into an int, so that a byte prints as a
                    // number and not as a character.
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << +got.r << "," << +got.g << ","
                                  << +got.b << ", expected " << +want.r << "," << +want.g << "," << +want.b;
                    // One message is enough: a wrong picture could otherwise report up to 200 x
                    // 100 = 20000 pixels.
                    return;
                }
            }
        }
    }

    // Not static, so each test starts with an empty scene although the GL objects below are
    // shared.
    Engine engine;
    static std::unique_ptr<UiGlContext> gl_;
    static std::unique_ptr<GlUiRenderer> renderer_;
    static std::unique_ptr<SpriteSheet> sprites_;
};

std::unique_ptr<SpriteSheet> GlUiRendererTest::sprites_;
std::unique_ptr<UiGlContext> GlUiRendererTest::gl_;
std::unique_ptr<GlUiRenderer> GlUiRendererTest::renderer_;

TEST_F(GlUiRendererTest, AnImageFillsItsRectInScreenPixelsAndNothingElse) {
    // A screen in window points half the drawable's pixels, as on a high-DPI display, lays out the same;
    // so does a canvas laid out for a screen twice as large, scaled down to this one.
    struct Case {
        int screenWidth, screenHeight;
        float unit;  // canvas pixels per drawable pixel
        Vector2 reference;
    };
    for (const Case& c : {Case{kWidth, kHeight, 1.0f, {}}, Case{kWidth / 2, kHeight / 2, 0.5f, {}},
                          Case{kWidth, kHeight, 2.0f, {2.0f * kWidth, 2.0f * kHeight}}}) {
        SCOPED_TRACE(c.unit);
        Engine fresh;
        fresh.screen().SetSize(c.screenWidth, c.screenHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>().referenceResolution = c.reference;
        GameObject& element = fresh.CreateObject("Element", &canvas.transform());
        RectTransform& layout = element.AddComponent<RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.0f, 0.0f};
        // Position and size are given in canvas pixels, so that all cases land on the same rect.
        // With unit 0.5 the element is 40 x 30 at (20, 5) on a 100 x 50 screen; with unit 2 it is
        // 160 x 120 at (80, 20) on a 400 x 200 canvas. Both come out at (40, 10) to (120, 70) in
        // the drawable.
        layout.anchoredPosition = Vector2{40.0f, 10.0f} * c.unit;
        layout.sizeDelta = Vector2{80.0f, 60.0f} * c.unit;
        element.AddComponent<Image>().color = {0.2f, 0.6f, 1.0f, 1.0f};
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        // The colour times 255 is exact here: 0.2 gives 51, 0.6 gives 153 and 1 gives 255, so the
        // pixels can be compared without a tolerance.
        ExpectRect(gl_->Read(), {40, 10}, {120, 70}, {51, 153, 255, 255}, kBlack);
    }
}

TEST_F(GlUiRendererTest, HigherCanvasesAndLaterSiblingsDrawOnTop) {
    // The canvas with the higher order is made first, so drawing in the order of creation would
    // put the wrong one on top.
    GameObject& top = NewCanvas(1);
    GameObject& bottom = NewCanvas(0);
    Box(top, {0, 0}, {100, 100}, {1, 0, 0, 1});
    Box(bottom, {50, 0}, {150, 100}, {0, 1, 0, 1});
    GameObject& tail = NewCanvas(1);  // same order as `top`, made later: over it
    Box(tail, {90, 0}, {95, 100}, {0, 0, 1, 1});
    Image& under = Box(bottom, {140, 0}, {200, 100}, {1, 1, 1, 1});
    Box(under.gameObject(), {0, 0}, {10, 100}, {1, 0, 1, 1});  // a child covers its parent

    const std::vector<Pixel> pixels = DrawAndRead();
    // At x 75 the red and green boxes overlap and the canvas order decides. At x 92 the red box of
    // the same order lies below the newer blue one.
    EXPECT_EQ(At(pixels, 75, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 92, 50), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(pixels, 120, 50), (Pixel{0, 255, 0, 255}));
    // Green reaches to x 150, white starts at 140 and its child covers 140 to 150, so all three
    // lie at x 145. The later sibling beats green, and the child beats its parent.
    EXPECT_EQ(At(pixels, 145, 50), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(pixels, 170, 50), (Pixel{255, 255, 255, 255}));
}

TEST_F(GlUiRendererTest, GroupAlphasAndTheColoursAlphaBlendOverWhatIsThere) {
    struct Case {
        const char* what;
        float outer, inner, own;
        bool innerEnabled;
        // White over blue gives red and green of 255 times the combined alpha: 0.5 gives 127.5 and
        // 0.5 x 0.5 gives 63.75. Blue is full in both colours, so no alpha changes it. The checks
        // allow 1 for rounding.
        int expected;  // red and green over the blue background; blue stays full
    };
    for (const Case& c :
         {Case{"half", 0.5f, 1.0f, 1.0f, true, 128}, Case{"nested halves", 0.5f, 0.5f, 1.0f, true, 64},
          Case{"with the colour's own", 1.0f, 0.5f, 0.5f, true, 64},
          Case{"a disabled group counts for nothing", 0.5f, 0.0f, 1.0f, false, 128},
          Case{"opaque", 1.0f, 1.0f, 1.0f, true, 255}}) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasGroup>().alpha = c.outer;
        GameObject& panel = fresh.CreateObject("Panel", &canvas.transform());
        CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
        inner.alpha = c.inner;
        // In the disabled case the inner alpha is 0, so if the group counted after all, the image
        // would vanish instead of showing at the outer 0.5.
        inner.SetEnabled(c.innerEnabled);
        panel.AddComponent<Image>().color = {1, 1, 1, c.own};  // no RectTransform: the whole canvas
        gl_->Clear(0, 0, 255);
        renderer_->Draw(fresh, kWidth, kHeight);
        const Pixel got = At(gl_->Read(), 100, 50);
        EXPECT_NEAR(got.r, c.expected, 1);
        EXPECT_NEAR(got.g, c.expected, 1);
        EXPECT_EQ(got.b, 255);
    }
}

TEST_F(GlUiRendererTest, TextInksItsRectInItsColourAndNothingOutside) {
    const Vector2 min{20, 20};
    const Vector2 max{180, 80};
    struct Case {
        Text::Alignment alignment;
        // The text box runs from x 20 to 180. Left-aligned ink must begin by x 26 and
        // right-aligned ink must reach 174. The 0 and kWidth in those cases set no limit on the
        // other side, while centred text must span at least 80 to 120.
        int inkLeftAtMost, inkRightAtLeast;  // where the ink must reach
    };
    for (const Case& c : {Case{Text::Alignment::Left, 26, 0}, Case{Text::Alignment::Right, kWidth, 174},
                          Case{Text::Alignment::Center, 80, 120}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Engine fresh;
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& label = fresh.CreateObject("Label", &canvas.transform());
        RectTransform& layout = label.AddComponent<RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.0f, 0.0f};
        layout.anchoredPosition = min;
        layout.sizeDelta = max - min;
        Text& text = label.AddComponent<Text>();
        text.text = "+25$";
        text.fontSize = 40.0f;
        text.alignment = c.alignment;
        text.color = {1.0f, 0.8f, 0.0f, 1.0f};
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        const std::vector<Pixel> pixels = gl_->Read();

        int inked = 0;
        int solid = 0;
        // The starting values lie beyond both sides, so the first inked pixel replaces both. With
        // no ink at all they stay and one of the limits below fails, along with the count.
        int left = kWidth;
        int right = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Pixel p = At(pixels, x, y);
                if (p == kBlack) continue;
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
                EXPECT_TRUE(x >= min.x && x < max.x && y >= min.y && y < max.y)
                    << "ink at " << x << ", " << y;
                // Over black, partial coverage darkens the colour without changing its hue.
                EXPECT_EQ(p.b, 0);
                // The text colour has 0.8 of its red as green. Blending over black scales both
                // alike, so the ratio holds at the soft edges too, and 1.5 covers the rounding of
                // the two channels.
                EXPECT_NEAR(p.g, p.r * 0.8, 1.5);
                // Full red means full coverage. Counting such pixels tells real strokes from a
                // faint smear that would still pass the hue check.
                if (p.r == 255) ++solid;
            }
        }
        EXPECT_GT(inked, 200);
        EXPECT_GT(solid, 100) << "glyph strokes are fully covered";
        EXPECT_LE(left, c.inkLeftAtMost);
        EXPECT_GE(right, c.inkRightAtLeast);
    }
}

TEST_F(GlUiRendererTest, HiddenUiDrawsNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        // Both objects are passed in, and a case uses the one it needs.
        void (*hide)(GameObject& canvas, GameObject& element);
    };
    const Case cases[] = {
        {"a disabled canvas",
         [](GameObject& canvas, GameObject&) { canvas.GetComponent<Canvas>()->SetEnabled(false); }},
        {"an inactive canvas object", [](GameObject& canvas, GameObject&) { canvas.SetActive(false); }},
        {"a world-space canvas",
         [](GameObject& canvas, GameObject&) {
             canvas.GetComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
         }},
        {"an inactive element", [](GameObject&, GameObject& element) { element.SetActive(false); }},
        {"disabled graphics",
         [](GameObject&, GameObject& element) {
             element.GetComponent<Image>()->SetEnabled(false);
             // The text sits on a child of the element, so it has to be looked up below it.
             // Turning off the image alone would leave the label drawn.
             element.GetComponentInChildren<Text>()->SetEnabled(false);
         }},
        {"a group alpha of 0",
         [](GameObject& canvas, GameObject&) { canvas.AddComponent<CanvasGroup>().alpha = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& element = fresh.CreateObject("Element", &canvas.transform());
        element.AddComponent<Image>();
        GameObject& label = fresh.CreateObject("Label", &element.transform());
        label.AddComponent<Text>().text = "HOOPS";
        c.hide(canvas, element);
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        // The empty rect means that all pixels must be black. The image has no layout of its own
        // and would otherwise cover the canvas, so nothing can stay hidden by being drawn
        // elsewhere.
        ExpectRect(gl_->Read(), {0, 0}, {0, 0}, kBlack, kBlack);
    }
}

TEST_F(GlUiRendererTest, AScaledElementDrawsScaledAroundItsPivotWithItsChildren) {
    GameObject& canvas = NewCanvas();
    GameObject& button = Element(canvas, {40, 20}, {120, 60});
    // Moving the pivot to the centre changes what anchoredPosition refers to, so the next line
    // moves that as well. The two together keep the button at (40, 20) to (120, 60), whose centre
    // is (80, 40).
    button.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    button.GetComponent<RectTransform>()->anchoredPosition = {80, 40};  // the pivot point
    button.AddComponent<Image>().color = {1, 0, 0, 1};
    Box(button, {0, 0}, {40, 40}, {0, 1, 0, 1});  // its lower-left quarter
    button.transform().SetLocalScale(Vector3(0.5f));

    const std::vector<Pixel> pixels = DrawAndRead();
    // The 80 x 40 button shrinks to 40 x 20 around (80, 40); its child shrinks with it.
    EXPECT_EQ(At(pixels, 55, 40), kBlack);
    // After scaling, the button covers x 60 to 100 and y 30 to 50 and the child covers x 60 to 80.
    // The probes sit about a pixel to either side of these edges, so a wrong pivot or scale shows
    // at once.
    EXPECT_EQ(At(pixels, 61, 31), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(pixels, 79, 39), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(pixels, 81, 41), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 99, 49), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 101, 40), kBlack);
    EXPECT_EQ(At(pixels, 80, 51), kBlack);
}

TEST_F(GlUiRendererTest, DrawsOverTheSceneWhateverItsDepthAndLeavesTheSwitchesAsTheyWere) {
    Box(NewCanvas(), {0, 0}, {kWidth, kHeight}, {1, 1, 1, 1});
    // With a depth buffer of 0 the default less-than test rejects all fragments. Together with the
    // switches below, the state is set so that the UI can appear only if the renderer changes it
    // for its own drawing.
    UiGlContext::ClearDepth(0.0f);  // nothing passes a depth test
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);  // the UI's quads face the viewer
    // The renderer needs blending for its alphas, so it has to turn it on itself and then off
    // again, the opposite of the depth test and culling.
    glDisable(GL_BLEND);

    const std::vector<Pixel> pixels = DrawAndRead();
    EXPECT_EQ(At(pixels, 100, 50), (Pixel{255, 255, 255, 255}));
    // The switches must come back as the test set them, not as GL has them by default, so a scene
    // drawn after the UI finds its own state.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The context is shared by the suite, so these settings would reach the tests that follow.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

TEST_F(GlUiRendererTest, ASpriteInksItsCoverageInTheImagesColourAndAMissingOneIsAPlainRect) {
    struct Case {
        const char* sprite;
        // The left half is green in both cases, so the right half is what tells a sprite from the
        // plain rect that an unknown name falls back to.
        Pixel right;  // the right half of the rect
    };
    for (const Case& c : {Case{"LeftHalf", kBlack}, Case{"NoSuchSprite", {0, 255, 0, 255}}}) {
        SCOPED_TRACE(c.sprite);
        Engine fresh;
        Image& image = Element(fresh, FreshCanvas(fresh), {20, 20}, {84, 84}).AddComponent<Image>();
        image.sprite = c.sprite;
        image.color = {0.0f, 1.0f, 0.0f, 1.0f};
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        const std::vector<Pixel> pixels = gl_->Read();
        // The rect runs from x 20 to 84 with its middle at 52, so x 30 lies in the sprite's
        // covered half and x 72 in the empty one.
        EXPECT_EQ(At(pixels, 30, 50), (Pixel{0, 255, 0, 255})) << "the covered half";
        EXPECT_EQ(At(pixels, 72, 50), c.right);
        EXPECT_EQ(At(pixels, 10, 50), kBlack) << "outside the rect";
    }
}

TEST_F(GlUiRendererTest, AHeldButtonDrawsDarkerAndSmallerAndOneSwitchedOffFainterWithItsChildren) {
    struct Case {
        const char* what;
        bool hold, interactable;
        // The child is expected to show the same value as the button, since the state of the
        // button applies to the graphics below it and not just to its own image. White makes all
        // three channels equal, so reading green is enough.
        int expected;  // each of r, g, b of the white button and its white child over black
    };
    for (const Case& c : {Case{"idle", false, true, 255}, Case{"held", true, true, 191},
                          Case{"switched off", false, false, 107}}) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        // A button reacts to a finger only through an event system, so the held case needs one.
        // The other cases get it as well, so that they differ in nothing else.
        fresh.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& element = Element(fresh, FreshCanvas(fresh), {20, 20}, {120, 80});
        element.AddComponent<Image>();
        Button& button = element.AddComponent<Button>();
        button.interactable = c.interactable;
        // Beside the button, so each is seen over the black alone.
        Element(fresh, element, {110, 0}, {130, 20}).AddComponent<Image>();
        fresh.Frame(1.0 / 60.0);
        if (c.hold) {
            // The point lies inside the button, which covers (20, 20) to (120, 80). The frame that
            // follows delivers the press, and the assertion stops the test if it didn't take hold,
            // as the colours would mean nothing then.
            fresh.touch().Press(0, {90.0f, 60.0f});
            fresh.Frame(1.0 / 60.0);
            ASSERT_TRUE(button.IsHeld());
        }
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        const std::vector<Pixel> pixels = gl_->Read();
        EXPECT_NEAR(At(pixels, 90, 60).g, c.expected, 2) << "the button";
        // The child's corners count from the button's lower left, so it lands at (130, 20) to
        // (150, 40) and (140, 30) is its centre. The button ends at x 120.
        EXPECT_NEAR(At(pixels, 140, 30).g, c.expected, 2) << "its child";
        // Held, it shrinks about its centre: its left edge (x 20) moves in past x 22.
        EXPECT_EQ(At(pixels, 22, 50).g > 50, !c.hold) << "the button's edge";
        // Only the held case has a finger to lift.
        if (!c.hold) continue;
        fresh.touch().Release(0);
        fresh.Frame(1.0 / 60.0);
        fresh.Frame(1.0 / 60.0);
        EXPECT_FALSE(button.IsHeld()) << "let go";
    }
}

TEST_F(GlUiRendererTest, AFilledImageShowsItsShareFromTheLeftOrTheBottom) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        float amount;
        const char* sprite;
        // The rect is 64 pixels on a side. Half of it from the left ends at 20 + 32 = 52, and a
        // quarter from the bottom ends at 20 + 16 = 36. For the empty case the maximum equals the
        // minimum, so nothing may be drawn.
        Vector2 coveredMax;  // the image covers (20, 20) up to here
    };
    // The unfilled case sets an amount of 0.3 and still expects the whole rect, since without a
    // fill method the amount has no say. An amount of 2 is expected to stop at the rect's edge.
    const Case cases[] = {
        {"unfilled", Image::FillMethod::None, 0.3f, "", {84, 84}},
        {"left half", Image::FillMethod::Horizontal, 0.5f, "", {52, 84}},
        {"bottom quarter", Image::FillMethod::Vertical, 0.25f, "", {84, 36}},
        {"empty", Image::FillMethod::Horizontal, 0.0f, "", {20, 20}},
        {"over full counts as full", Image::FillMethod::Vertical, 2.0f, "", {84, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        Image& image = Element(fresh, FreshCanvas(fresh), {20, 20}, {84, 84}).AddComponent<Image>();
        image.sprite = c.sprite;
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        ExpectRect(gl_->Read(), {20, 20}, c.coveredMax, {255, 255, 255, 255}, kBlack);
    }

    // A sprite is cut with its rect: "LeftHalf" filled half from the bottom keeps its lower left.
    Image& image = Box(NewCanvas(), {20, 20}, {84, 84}, {1, 1, 1, 1});
    image.sprite = "LeftHalf";
    // The fill cuts the rect at y 52 and the sprite's ink ends at x 52, so just the lower left
    // quarter is left. The probes take one point in it and one past each cut.
    image.fillMethod = Image::FillMethod::Vertical;
    image.fillAmount = 0.5f;
    gl_->Clear(0, 0, 0);
    renderer_->Draw(engine, kWidth, kHeight);
    const std::vector<Pixel> pixels = gl_->Read();
    EXPECT_EQ(At(pixels, 30, 30), (Pixel{255, 255, 255, 255})) << "lower left";
    EXPECT_EQ(At(pixels, 30, 70), kBlack) << "upper left, past the fill";
    EXPECT_EQ(At(pixels, 70, 30), kBlack) << "lower right, outside the sprite's ink";
}

TEST_F(GlUiRendererTest, AnOutlinedLabelDrawsItsOutlineAroundTheGlyphs) {
    // Draws the same letter with a given outline width, so the two pictures below differ in
    // nothing but the outline. The label has no layout of its own and so uses the whole canvas.
    const auto draw = [&](float outline) {
        Engine fresh;
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& canvas = fresh.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Text& text = fresh.CreateObject("Label", &canvas.transform()).AddComponent<Text>();
        text.text = "I";
        text.fontSize = 60.0f;
        text.color = {1.0f, 1.0f, 1.0f, 1.0f};
        text.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
        text.outlineWidth = outline;
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        return gl_->Read();
    };
    const auto count = [](const std::vector<Pixel>& pixels, auto&& keep) {
        int n = 0;
        for (const Pixel& p : pixels) n += keep(p) ? 1 : 0;
        return n;
    };
    // The thresholds leave out most soft edge pixels. What counts as white is nearly full in all
    // channels, and red needs a strong red with little green, so a pixel can't be both.
    const auto white = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto red = [](const Pixel& p) { return p.r > 200 && p.g < 60; };
    const std::vector<Pixel> plain = draw(0.0f);
    const std::vector<Pixel> outlined = draw(3.0f);
    // The plain picture has a white letter on black and must have no red at all, although its
    // outline colour is set: a width of 0 draws no outline.
    EXPECT_EQ(count(plain, red), 0);
    EXPECT_GT(count(outlined, red), 100) << "a red rim around the letter";
    // The white area may differ by a tenth, because the rim changes what the letter's soft edges
    // blend with. An outline drawn over the glyph would take away far more.
    EXPECT_NEAR(count(outlined, white), count(plain, white), count(plain, white) / 10)
        << "the glyph stays on top";
}

TEST_F(GlUiRendererTest, AWorldSpacePanelIsDrawnWhereItsCameraSeesIt) {
    // An orthographic camera 10 m back along -z showing 2 m of height in the 100 pixels: 50 pixels a
    // metre, the origin at the screen's centre (100, 50). The panel is 100 x 100 units of 1 cm.
    struct Case {
        const char* what;
        Vector3 at;
        bool withCamera;
        // A panel of 100 units at 0.01 is 1 m wide, so 50 pixels. Centred on the origin it covers
        // x 75 to 125 and y 25 to 75, and a metre to the right moves it by another 50 pixels.
        Vector2 min, max;  // where it lands; empty when not drawn
    };
    const Case cases[] = {
        {"at the origin", {0.0f, 0.0f, 0.0f}, true, {75, 25}, {125, 75}},
        {"a metre right", {1.0f, 0.0f, 0.0f}, true, {125, 25}, {175, 75}},
        {"behind the camera", {0.0f, 0.0f, -20.0f}, true, {0, 0}, {0, 0}},
        {"no camera", {0.0f, 0.0f, 0.0f}, false, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine fresh;
        fresh.screen().SetSize(kWidth, kHeight);
        GameObject& eye = fresh.CreateObject("Camera");
        // The camera looks towards +z from z -10, so a panel at the origin is in front of it, and
        // the one at z -20 is 10 m behind.
        eye.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        Camera& camera = eye.AddComponent<Camera>();
        camera.orthographic = true;
        // This is half the visible height, so 1 means 2 m from bottom to top of the drawable.
        camera.orthographicSize = 1.0f;
        GameObject& panel = fresh.CreateObject("Panel");
        panel.transform().SetLocalPosition(c.at);
        panel.transform().SetLocalScale(Vector3(0.01f));
        Canvas& canvas = panel.AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::WorldSpace;
        // Without this the canvas has no camera to be seen through. The scene still contains one,
        // so the last case shows that the renderer doesn't pick it by itself.
        if (c.withCamera) canvas.worldCamera = camera;
        // The canvas object carries its own layout and image here. Its rect is centred on the
        // object's position, which is why the panel reaches equally far to both sides.
        panel.AddComponent<RectTransform>().sizeDelta = {100.0f, 100.0f};
        panel.AddComponent<Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
        gl_->Clear(0, 0, 0);
        renderer_->Draw(fresh, kWidth, kHeight);
        // For the two cases with equal corners this asks for a black drawable throughout.
        ExpectRect(gl_->Read(), c.min, c.max, {0, 255, 0, 255}, kBlack);
    }
}

}  // namespace
}  // namespace platform
