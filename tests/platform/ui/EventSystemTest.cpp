/*
 * Checks which graphic lies under a screen point and when a finger or a direct Click reaches a
 * button. The tests build a ButtonScene, change something in it and then either query the event
 * system at fixed points or feed the touch layer and run frames. A press, move or release is
 * followed by an engine frame before its effect is checked, while raycasts are asked for directly
 * after a change. Clicks arrive through the button's onClick handler, which adds to the scene's
 * counter.
 */
#include "platform/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Inside the button's rect, x 340 to 740 and y 860 to 1060, but not at its centre. kOffButton lies
// on the canvas well away from it.
constexpr Vector2 kOnButton{500, 950};
constexpr Vector2 kOffButton{100, 100};

// A canvas with a 400 x 200 button in the middle of the screen, (340, 860) to (740, 1060), under a
// panel object, and an event system.
struct ButtonScene : UiScene {
    // The handler captures this, so a scene has to stay where it was built: a copy's button would
    // still count into the first one.
    ButtonScene() {
        button.onClick.Subscribe([this] { ++clicks; });
        engine.Frame(kFrame);
    }

    // Goes down at `down`, then in later frames moves through `moves`, and is lifted at the last
    // position; one frame each.
    void Drag(Vector2 down, const std::vector<Vector2>& moves) {
        // A frame runs after the press, after each move and after the release, so the event system
        // meets them one at a time. With no moves the finger is lifted where it went down, and the
        // whole drag takes two frames.
        engine.touch().Press(0, down);
        engine.Frame(kFrame);
        for (Vector2 to : moves) {
            engine.touch().MoveTo(0, to);
            engine.Frame(kFrame);
        }
        engine.touch().Release(0);
        engine.Frame(kFrame);
    }

    // Members are initialised in the order they are declared, after the UiScene base. The panel
    // needs the base's canvas object, the button needs the panel, and the components need their
    // objects, so a member can't move above one it uses.
    GameObject& panel = engine.CreateObject("Panel", &canvasObject.transform());
    GameObject& buttonObject = Element("Button", panel.transform(), {340, 860}, {740, 1060});
    Image& image = buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();
    GameObject& eventSystemObject = engine.CreateObject("EventSystem");
    EventSystem& eventSystem = eventSystemObject.AddComponent<EventSystem>();
    int clicks = 0;
};

TEST(EventSystemTest, OverUiAnswersFromHitGraphicsOnly) {
    // Each case changes one thing in a fresh scene. Disabling the event system is expected to stop
    // clicks but not this question, so that case still answers true.
    const struct {
        const char* what;
        std::function<void(ButtonScene&)> change;
        bool overUi;
    } cases[] = {
        {"on the image", [](ButtonScene&) {}, true},
        {"not a raycast target", [](ButtonScene& s) { s.image.raycastTarget = false; }, false},
        {"image disabled", [](ButtonScene& s) { s.image.SetEnabled(false); }, false},
        {"panel inactive", [](ButtonScene& s) { s.panel.SetActive(false); }, false},
        {"canvas disabled", [](ButtonScene& s) { s.canvas.SetEnabled(false); }, false},
        {"world-space canvas", [](ButtonScene& s) { s.canvas.renderMode = Canvas::RenderMode::WorldSpace; },
         false},
        {"group lets rays through",
         [](ButtonScene& s) { s.panel.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
        {"group above the canvas lets rays through",
         [](ButtonScene& s) {
             // The group sits above the canvas object itself, which shows that the search for
             // groups goes on past the canvas to its ancestors.
             GameObject& root = s.engine.CreateObject("Root");
             s.canvasObject.transform().SetParent(&root.transform());
             root.AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         false},
        {"disabled group does not count",
         [](ButtonScene& s) {
             CanvasGroup& group = s.panel.AddComponent<CanvasGroup>();
             group.blocksRaycasts = false;
             group.SetEnabled(false);
         },
         true},
        {"transparent group still blocks",
         [](ButtonScene& s) { s.panel.AddComponent<CanvasGroup>().alpha = 0; }, true},
        {"event system disabled", [](ButtonScene& s) { s.eventSystem.SetEnabled(false); }, true},
        {"text label is no target",
         [](ButtonScene& s) {
             // With the image out of the way the label is the one graphic left under the point. It
             // covers the whole 400 x 200 button, so a miss can't come from its position.
             s.image.raycastTarget = false;
             s.Element("Label", s.buttonObject.transform(), {0, 0}, {400, 200}).AddComponent<Text>();
         },
         false},
    };
    for (const auto& c : cases) {
        ButtonScene scene;
        c.change(scene);
        EXPECT_EQ(scene.eventSystem.IsPointerOverUI(kOnButton), c.overUi) << c.what;
        // No change may turn the empty point into a hit, so this expectation is the same for all
        // cases.
        EXPECT_FALSE(scene.eventSystem.IsPointerOverUI(kOffButton)) << c.what;

        // The touch layer asks the event system for every finger.
        std::vector<bool> seen;
        // Both fingers go down in one frame, and the expected pair relies on the events coming in
        // the order of the presses: finger 1 on the button, then finger 2 beside it.
        scene.engine.touch().OnFingerDown.Subscribe([&](Finger& f) { seen.push_back(f.IsOverUI()); });
        scene.engine.touch().Press(1, kOnButton);
        scene.engine.touch().Press(2, kOffButton);
        scene.engine.Frame(kFrame);
        EXPECT_EQ(seen, (std::vector<bool>{c.overUi, false})) << c.what;
    }
}

TEST(EventSystemTest, TopmostGraphicIsTheHighestCanvasThenTheLastInTreeOrder) {
    ButtonScene scene;
    // The cover spans the whole 1080 x 1920 screen, so both test points lie on it and the button
    // can win only by drawing order.
    GameObject& cover = scene.Element("Cover", scene.panel.transform(), {0, 0}, {1080, 1920});
    Image& coverImage = cover.AddComponent<Image>();
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &coverImage) << "drawn after the button";
    EXPECT_EQ(scene.eventSystem.Raycast(kOffButton), &coverImage);

    // Reparenting appends: the button now comes after the cover.
    cover.transform().SetParent(&scene.canvasObject.transform(), false);
    scene.buttonObject.transform().SetParent(&scene.canvasObject.transform(), false);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &scene.image) << "the button is now last";

    GameObject& overlayObject = scene.engine.CreateObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    // The strip spans y 900 to 1000. It holds kOnButton at y 950 but not kOffButton at y 100, so
    // the two points can give different answers.
    Image& overlayImage =
        scene.Element("Strip", overlayObject.transform(), {0, 900}, {1080, 1000}).AddComponent<Image>();
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &overlayImage) << "equal order: the later canvas";
    // The overlay drops below the scene canvas, which is still at order 0, although it was made
    // later: the order is compared before the age.
    overlay.sortingOrder = -1;
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &scene.image);
    // Now -1 is the higher order of the two, so the overlay is back on top without having changed
    // itself.
    scene.canvas.sortingOrder = -2;
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &overlayImage);
    EXPECT_EQ(scene.eventSystem.Raycast(kOffButton), &coverImage) << "nothing of the overlay there";

    // A nested canvas sorts by its own order, not by its place in the outer canvas's tree.
    GameObject& nestedObject = scene.Element("Nested", scene.canvasObject.transform(), {0, 0}, {1080, 1920});
    // The overlay also has order -1, but its strip does not reach kOffButton, so the nested image
    // competes with the cover alone there.
    nestedObject.AddComponent<Canvas>().sortingOrder = -1;
    Image& nestedImage = nestedObject.AddComponent<Image>();
    EXPECT_EQ(scene.eventSystem.Raycast(kOffButton), &nestedImage) << "order -1 over -2";
    scene.canvas.sortingOrder = 0;
    EXPECT_EQ(scene.eventSystem.Raycast(kOffButton), &coverImage)
        << "order 0 over -1, though drawn later in the tree";
}

TEST(EventSystemTest, CanvasesOfOneOrderCoverInTheOrderTheirObjectsWereMade) {
    ButtonScene scene;
    // Made before the other strip's canvas but woken after it.
    GameObject& early = scene.engine.CreateObject("Early");
    // Switched off before the canvas is added, so the canvas is made now but wakes when the object
    // is switched on below.
    early.SetActive(false);
    Canvas& earlyCanvas = early.AddComponent<Canvas>();
    Image& earlyStrip =
        scene.Element("Strip", early.transform(), {0, 900}, {1080, 1000}).AddComponent<Image>();
    GameObject& late = scene.engine.CreateObject("Late");
    late.AddComponent<Canvas>();
    Image& lateStrip = scene.Element("Strip", late.transform(), {0, 900}, {1080, 1000}).AddComponent<Image>();
    // Early is inactive here, so this hit says nothing yet about the order. The same check after
    // its activation does.
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &lateStrip);
    early.SetActive(true);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &lateStrip) << "made later, so drawn on top";

    // A destroyed canvas is hit no more, marked or gone.
    scene.engine.Destroy(late);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &earlyStrip) << "marked";
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &earlyStrip) << "gone";
    // Here the component goes, not the object. The strip stays in the tree without a canvas, and
    // the ray falls through to the button.
    scene.engine.Destroy(earlyCanvas);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &scene.image) << "its object stays, its canvas went";

    // Only an object's first canvas makes it a canvas.
    scene.canvasObject.AddComponent<Canvas>();
    // The second canvas on the object is still enabled, so the null result shows that it doesn't
    // take over from the first.
    scene.canvas.SetEnabled(false);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), nullptr);
    scene.canvas.SetEnabled(true);
    EXPECT_EQ(scene.eventSystem.Raycast(kOnButton), &scene.image);
}

TEST(EventSystemTest, FingerClicksWhenItGoesDownAndUpOnTheSameButton) {
    // The first and last positions decide. Passing over kOffButton in between does not lose the
    // click, while a finger that ends outside or starts outside gives none.
    const struct {
        const char* what;
        Vector2 down;
        std::vector<Vector2> moves;
        int clicks;
    } cases[] = {
        {"tap on it", kOnButton, {}, 1},
        {"drag within it", kOnButton, {{600, 1000}, {700, 870}}, 1},
        {"leave and come back", kOnButton, {kOffButton, kOnButton}, 1},
        {"slide off before release", kOnButton, {kOffButton}, 0},
        {"slide on from outside", kOffButton, {kOnButton}, 0},
    };
    for (const auto& c : cases) {
        ButtonScene scene;
        scene.Drag(c.down, c.moves);
        EXPECT_EQ(scene.clicks, c.clicks) << c.what;
    }

    ButtonScene scene;
    // Press and release both come before the frame, so the event system has to handle the two in a
    // single update.
    scene.engine.touch().Press(0, kOnButton);
    scene.engine.touch().Release(0);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.clicks, 1) << "a tap shorter than a frame";

    // A press on a child graphic reaches the button above it.
    Image& icon =
        scene.Element("Icon", scene.buttonObject.transform(), {10, 10}, {60, 60}).AddComponent<Image>();
    EXPECT_EQ(scene.eventSystem.Raycast({360, 880}), &icon);
    scene.Drag({360, 880}, {});
    // One click is left from the short tap above and one comes from this drag.
    EXPECT_EQ(scene.clicks, 2);
}

TEST(EventSystemTest, DisabledEventSystemLetsNoButtonReact) {
    ButtonScene scene;
    scene.eventSystem.SetEnabled(false);
    scene.Drag(kOnButton, {});
    // Click called from code is held back just like the finger, so both routes depend on an
    // enabled event system.
    scene.button.Click();
    EXPECT_EQ(scene.clicks, 0);

    // A press that was going on when the system went off is dropped, not finished later.
    scene.eventSystem.SetEnabled(true);
    scene.engine.touch().Press(0, kOnButton);
    scene.engine.Frame(kFrame);
    scene.eventSystem.SetEnabled(false);
    // The frame with the system off matters: it is where the press gets dropped. The release comes
    // after the system is back on and must find nothing to finish.
    scene.engine.Frame(kFrame);
    scene.eventSystem.SetEnabled(true);
    scene.engine.touch().Release(0);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.clicks, 0);

    // Nor does a finger that went down while it was off count once it is back on.
    scene.eventSystem.SetEnabled(false);
    scene.engine.touch().Press(0, kOnButton);
    scene.engine.Frame(kFrame);
    scene.eventSystem.SetEnabled(true);
    scene.engine.touch().Release(0);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.clicks, 0);

    // The count is still 0, so one direct click and one full tap make 2. This also shows that the
    // dropped presses left no state behind that blocks new ones.
    scene.button.Click();
    scene.Drag(kOnButton, {});
    EXPECT_EQ(scene.clicks, 2);
}

TEST(EventSystemTest, ClickNeedsAnInteractableButtonAndAnEventSystem) {
    const struct {
        const char* what;
        std::function<void(ButtonScene&)> change;
        int clicks;
    } cases[] = {
        {"as built", [](ButtonScene&) {}, 1},
        {"not interactable", [](ButtonScene& s) { s.button.interactable = false; }, 0},
        {"button disabled", [](ButtonScene& s) { s.button.SetEnabled(false); }, 0},
        {"button inactive", [](ButtonScene& s) { s.buttonObject.SetActive(false); }, 0},
        {"group not interactable",
         [](ButtonScene& s) { s.panel.AddComponent<CanvasGroup>().interactable = false; }, 0},
        {"event system object inactive", [](ButtonScene& s) { s.eventSystemObject.SetActive(false); }, 0},
        {"no event system",
         [](ButtonScene& s) {
             s.engine.Destroy(s.eventSystemObject);
             // Destroy marks the object and the next frame removes it, so the click below meets a
             // scene with no event system left.
             s.engine.Frame(kFrame);
         },
         0},
    };
    for (const auto& c : cases) {
        ButtonScene scene;
        c.change(scene);
        scene.button.Click();
        EXPECT_EQ(scene.clicks, c.clicks) << c.what << ", Click";
        // The inactive button is tried with the direct Click alone.
        if (!scene.buttonObject.activeSelf()) continue;
        scene.Drag(kOnButton, {});
        // The direct click and the finger add one each where clicks are allowed, so 1 becomes 2,
        // and 0 stays 0.
        EXPECT_EQ(scene.clicks, 2 * c.clicks) << c.what << ", finger";
    }
}

TEST(EventSystemTest, DestroyedEventSystemLeavesNothingOverUi) {
    ButtonScene scene;
    scene.engine.Destroy(scene.eventSystemObject);
    scene.engine.Frame(kFrame);
    // Starts as true so that the check at the end also fails if the handler never runs.
    bool overUi = true;
    scene.engine.touch().OnFingerDown.Subscribe([&](Finger& f) { overUi = f.IsOverUI(); });
    scene.engine.touch().Press(0, kOnButton);
    scene.engine.Frame(kFrame);
    EXPECT_FALSE(overUi);
}

TEST(EventSystemTest, AScaledCanvasIsHitWhereItsLayoutLandsOnTheScreen) {
    // The button is laid out for 1080 x 1920 at (340, 860)..(740, 1060); on other screens the canvas
    // scales to match the reference's width, its height or a blend on a log scale, or by the
    // screen's shape so that the whole layout fits.
    using Mode = Canvas::ScreenMatchMode;
    // The scale is screen pixels per canvas pixel. Matching width, 540 / 1080 gives 0.5. The
    // half-way case blends 0.5 and 3840 / 1920 = 2 on a log scale: the root of 0.5 x 2 is 1, where
    // a plain average would give 1.25. Expand takes the smaller ratio and ignores match: the
    // tablet has 1536 / 1080 = 1.42 against 2048 / 1920 = 1.07, so its height decides.
    const struct {
        const char* what;
        int width, height;
        Mode mode;
        float match;
        float scale;
    } cases[] = {
        {"the reference screen", 1080, 1920, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"half as wide, matching width", 540, 1170, Mode::MatchWidthOrHeight, 0.0f, 0.5f},
        {"matching height", 540, 1170, Mode::MatchWidthOrHeight, 1.0f, 1170.0f / 1920.0f},
        {"half way between x0.5 and x2", 540, 3840, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
        {"a tall phone by its shape: its width", 540, 1170, Mode::Expand, 1.0f, 0.5f},
        {"a tablet by its shape: its height", 1536, 2048, Mode::Expand, 0.0f, 2048.0f / 1920.0f},
        {"a landscape window by its shape: its height", 900, 700, Mode::Expand, 0.0f, 700.0f / 1920.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene scene;
        // The size and the canvas settings change after the constructor's frame and no other frame
        // follows, so the scale and the raycasts have to reflect the new values at once.
        scene.engine.screen().SetSize(c.width, c.height);
        scene.canvas.referenceResolution = {1080.0f, 1920.0f};
        scene.canvas.screenMatchMode = c.mode;
        scene.canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scene.canvas.ScaleFactor(), c.scale, 1e-4f);
        // PixelRect is in canvas pixels, so multiplying by the scale gives back the screen: a 540
        // wide screen at 0.5 has a canvas 1080 wide.
        EXPECT_NEAR(scene.canvas.PixelRect().size().x * c.scale, static_cast<float>(c.width), 0.01f);
        // The probes lie 5 canvas pixels to either side of the button's left and right edges and
        // are scaled to the screen. At 0.5 the left edge is at x 170, with probes at 172.5 and
        // 167.5.
        EXPECT_EQ(scene.eventSystem.Raycast(Vector2{345.0f, 865.0f} * c.scale), &scene.image) << "inside";
        EXPECT_EQ(scene.eventSystem.Raycast(Vector2{335.0f, 865.0f} * c.scale), nullptr) << "left of it";
        EXPECT_EQ(scene.eventSystem.Raycast(Vector2{735.0f, 1055.0f} * c.scale), &scene.image) << "inside";
        EXPECT_EQ(scene.eventSystem.Raycast(Vector2{745.0f, 1055.0f} * c.scale), nullptr) << "right of it";
    }
}

}  // namespace
}  // namespace platform
