/*
 * Checks how RectTransform turns anchors, pivot, position and size into a rectangle, in canvas
 * units and in screen pixels. The first test runs a table of layouts directly under a 1080 x 1920
 * canvas; the second follows the choice of parent rect through plain objects, the canvas itself,
 * screen and scale changes, and no canvas at all. Neither test runs a frame, so the rects must be
 * right as soon as a field is set.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/screen/Screen.h"
#include "platform/ui/UiScene.h"

namespace platform {
namespace {

// Uses EXPECT rather than ASSERT, so one call reports all the edges that differ; `what` tells the
// cases apart in the output.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.min.x, expected.min.x) << what;
    EXPECT_FLOAT_EQ(actual.min.y, expected.min.y) << what;
    EXPECT_FLOAT_EQ(actual.max.x, expected.max.x) << what;
    EXPECT_FLOAT_EQ(actual.max.y, expected.max.y) << what;
}

// A rect's size is the span between its anchors plus sizeDelta, and the pivot is the point of the
// rect that anchoredPosition moves. For "stretched with margins" the width is 1080 - 40 = 1040,
// centred, so x runs from 20 to 1060. For "top-right corner" the pivot lands at 1080 - 10 = 1070
// and the rect reaches back 100 to 970.
TEST(RectTransformTest, AnchorsPivotAndSizeLayOutInTheScreenCanvas) {
    const struct {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-40, 300},
         {200, 100},
         {{400, 1210}, {600, 1310}}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {{970, 1810}, {1070, 1910}}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 1920}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {{20, 20}, {1060, 1900}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {{0, 30}, {1080, 230}}},
    };
    for (const auto& c : cases) {
        UiScene scene;
        RectTransform& layout =
            scene.engine.CreateObject("e", &scene.canvasObject.transform()).AddComponent<RectTransform>();
        layout.anchorMin = c.anchorMin;
        layout.anchorMax = c.anchorMax;
        layout.pivot = c.pivot;
        layout.anchoredPosition = c.anchoredPosition;
        layout.sizeDelta = c.sizeDelta;
        ExpectRect(layout.CanvasRect(), c.expected, c.what);
    }
}

TEST(RectTransformTest, ParentRectIsTheNearestLayoutAboveOrTheCanvas) {
    UiScene scene;
    GameObject& panel = scene.Element("panel", scene.canvasObject.transform(), {100, 100}, {300, 300});
    // An object without a layout passes its parent's rect on.
    GameObject& group = scene.engine.CreateObject("group", &panel.transform());
    RectTransform& child =
        scene.engine.CreateObject("child", &group.transform()).AddComponent<RectTransform>();
    // Only the size is set, so this also relies on the default anchors and pivot being the centre.
    // The panel spans 100 to 300, its centre is 200, and 25 either side gives 175 to 225.
    child.sizeDelta = {50, 50};
    ExpectRect(child.CanvasRect(), {{175, 175}, {225, 225}}, "centred in the panel");

    RectTransform& onCanvas = scene.canvasObject.AddComponent<RectTransform>();
    // A size unlike the canvas's, to show that it is ignored here.
    onCanvas.sizeDelta = {10, 10};
    ExpectRect(onCanvas.CanvasRect(), {{0, 0}, {1080, 1920}}, "the canvas's own layout is the canvas");

    // The child keeps its place when the screen shrinks because the panel is anchored to the
    // canvas's bottom-left corner.
    scene.engine.screen().SetSize(720, 1280);
    ExpectRect(scene.canvas.PixelRect(), {{0, 0}, {720, 1280}}, "screen canvases follow the screen");
    ExpectRect(child.ScreenRect(), {{175, 175}, {225, 225}}, "an unscaled canvas: screen pixels");
    // The reference is twice the screen in both directions, so the scale is 720 / 1440 = 0.5:
    // canvas coordinates stay the same while 175 becomes 87.5 on screen.
    scene.canvas.referenceResolution = {1440, 2560};
    ExpectRect(child.CanvasRect(), {{175, 175}, {225, 225}}, "laid out for the reference screen");
    ExpectRect(child.ScreenRect(), {{87.5f, 87.5f}, {112.5f, 112.5f}}, "scaled to the screen");
    scene.canvas.referenceResolution = {0, 0};

    RectTransform& loose = scene.engine.CreateObject("loose").AddComponent<RectTransform>();
    loose.sizeDelta = {40, 20};
    ExpectRect(loose.CanvasRect(), {{-20, -10}, {20, 10}}, "no canvas: around the origin");
}

}  // namespace
}  // namespace platform
