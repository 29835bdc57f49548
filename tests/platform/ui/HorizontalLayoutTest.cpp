#include "platform/ui/HorizontalLayout.h"

#include <gtest/gtest.h>

#include "platform/ui/UiScene.h"

namespace platform {
namespace {

TEST(HorizontalLayoutTest, ChildrenSitInARowCentredInTheRectSkippingInactiveOnes) {
    UiScene scene;
    GameObject& row = scene.Element("Row", scene.canvasObject.transform(), {40, 100}, {1040, 200});
    HorizontalLayout& layout = row.AddComponent<HorizontalLayout>();
    layout.spacing = 20.0f;
    RectTransform* dots[4];
    for (RectTransform*& dot : dots) {
        dot = &scene.engine.CreateObject("Dot", &row.transform()).AddComponent<RectTransform>();
        dot->sizeDelta = {60.0f, 60.0f};
    }
    dots[2]->gameObject().SetActive(false);
    dots[3]->sizeDelta = {100.0f, 40.0f};
    scene.engine.Frame(1.0 / 60.0);
    // Widths 60, 60 and 100 with two gaps of 20: 260 wide, from 540 - 130 = 410 on screen.
    const float lefts[] = {410.0f, 490.0f, 0.0f, 570.0f};
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        const Rect rect = dots[i]->CanvasRect();
        EXPECT_FLOAT_EQ(rect.min.x, lefts[i]);
        EXPECT_FLOAT_EQ(0.5f * (rect.min.y + rect.max.y), 150.0f) << "centred in the row's height";
    }
}

}  // namespace
}  // namespace platform
