/*
 * Checks that a SafeArea's rect shrinks by the screen's insets, with and without canvas scaling. A
 * badge pinned to the area's top-right corner tests the top and right sides through a child, and
 * the area's own rect tests the left and bottom. Results are compared in screen pixels, the unit
 * of the insets.
 */
#include "platform/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "platform/screen/Screen.h"
#include "platform/ui/UiScene.h"

namespace platform {
namespace {

TEST(SafeAreaTest, WhatItHoldsStaysClearOfTheScreensInsetsAtAnyCanvasScale) {
    struct Case {
        const char* what;
        Screen::Insets insets;
        Vector2 reference;  // the canvas's reference screen; zero for none
    };
    // The last case scales the canvas by 1080 / 2160 = 0.5, so an inset of 30 screen pixels has to
    // take up 60 canvas units.
    for (const Case& c : {Case{"no insets", {}, {}}, Case{"a notch and a home bar", {0, 60, 0, 120}, {}},
                          Case{"scaled canvas", {30, 60, 30, 120}, {2160, 3840}}}) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        scene.canvas.referenceResolution = c.reference;
        scene.engine.screen().SetSafeAreaInsets(c.insets);
        GameObject& area = scene.engine.CreateObject("SafeArea", &scene.canvasObject.transform());
        area.AddComponent<RectTransform>();
        area.AddComponent<SafeArea>();
        // A badge in the top-right corner of the safe area.
        GameObject& badge = scene.engine.CreateObject("Badge", &area.transform());
        RectTransform& badgeRect = badge.AddComponent<RectTransform>();
        // With anchors and pivot all at the corner and no offset, the badge's top-right corner
        // coincides with the area's.
        badgeRect.anchorMin = badgeRect.anchorMax = badgeRect.pivot = {1.0f, 1.0f};
        badgeRect.sizeDelta = {100.0f, 100.0f};
        scene.engine.Frame(1.0 / 60.0);
        const Rect onScreen = badgeRect.ScreenRect();
        EXPECT_NEAR(onScreen.max.x, 1080.0f - c.insets.right, 0.01f);
        EXPECT_NEAR(onScreen.max.y, 1920.0f - c.insets.top, 0.01f);
        const Rect whole = area.GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(whole.min.x, c.insets.left, 0.01f);
        EXPECT_NEAR(whole.min.y, c.insets.bottom, 0.01f);
    }
}

}  // namespace
}  // namespace platform
