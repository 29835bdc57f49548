/*
 * Checks where a HorizontalLayout puts the children of a row, using a UiScene and whole engine
 * frames rather than calling the layout's maths directly. The first test compares screen positions
 * with numbers worked out by hand. The second compares the layout with itself: a frame places the
 * row after a change, then Arrange places it again, and the two results must agree. Both rely on
 * the row being set up before Frame runs, because the frame is what triggers the placement.
 */
#include "platform/ui/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
    // Hidden before the first frame, so this dot must take up neither width nor a gap when the row
    // is placed.
    dots[2]->gameObject().SetActive(false);
    dots[3]->sizeDelta = {100.0f, 40.0f};
    scene.engine.Frame(1.0 / 60.0);
    // Widths 60, 60 and 100 with two gaps of 20: 260 wide, from 540 - 130 = 410 on screen.
    const float lefts[] = {410.0f, 490.0f, 0.0f, 570.0f};
    // Index 2 is the hidden dot, so its entry in lefts is a filler that is not read. The others
    // follow from 410: 410 + 60 + 20 = 490, then 490 + 60 + 20 = 570, and the last dot ends at
    // 670, which is 540 + 130.
    for (int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        const Rect rect = dots[i]->CanvasRect();
        EXPECT_FLOAT_EQ(rect.min.x, lefts[i]);
        EXPECT_FLOAT_EQ(0.5f * (rect.min.y + rect.max.y), 150.0f) << "centred in the row's height";
    }
}

// The row is placed only when something changed; each change below must still reach it the frame it
// happens, as placing it afresh would.
TEST(HorizontalLayoutTest, EveryChangeToTheRowIsPlacedTheFrameItHappens) {
    // Members are initialised in the order they are declared, so the scene must come first, then
    // the row object, then what is attached to it.
    struct Row {
        UiScene scene;
        GameObject& object = scene.Element("Row", scene.canvasObject.transform(), {40, 100}, {1040, 200});
        HorizontalLayout& layout = object.AddComponent<HorizontalLayout>();
        GameObject& plain = scene.engine.CreateObject("Plain", &object.transform());  // no rect of its own
        std::vector<RectTransform*> dots;

        // Takes the object to put the rect on, so that the same helper serves new children and the
        // plain child that gains a rect later.
        RectTransform& AddDot(GameObject& on) {
            RectTransform& dot = on.AddComponent<RectTransform>();
            dot.sizeDelta = {60.0f, 60.0f};
            dots.push_back(&dot);
            return dot;
        }
    };
    struct Change {
        const char* name;
        std::function<void(Row&)> make;
    };
    const Change changes[] = {
        {"nothing", [](Row&) {}},
        {"a child shown", [](Row& r) { r.dots[1]->gameObject().SetActive(true); }},
        {"a child hidden", [](Row& r) { r.dots[0]->gameObject().SetActive(false); }},
        {"a size", [](Row& r) { r.dots[2]->sizeDelta.x = 150.0f; }},
        {"a pivot", [](Row& r) { r.dots[2]->pivot.x = 0.0f; }},
        {"a child moved away", [](Row& r) { r.dots[2]->anchoredPosition.x = 999.0f; }},
        {"the spacing", [](Row& r) { r.layout.spacing = 5.0f; }},
        {"a child added",
         [](Row& r) { r.AddDot(r.scene.engine.CreateObject("Dot", &r.object.transform())); }},
        {"a child destroyed",
         [](Row& r) {
             r.scene.engine.Destroy(r.dots[0]->gameObject());
             // The pointer is dropped along with the object, since the loops below read through
             // everything left in dots.
             r.dots.erase(r.dots.begin());
         }},
        {"a rect given to a plain child", [](Row& r) { r.AddDot(r.plain); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A fresh scene for each change keeps one change from hiding or causing the effect of
        // another.
        Row row;
        row.layout.spacing = 20.0f;
        for (int i = 0; i < 3; ++i) row.AddDot(row.scene.engine.CreateObject("Dot", &row.object.transform()));
        // Starts hidden so that "a child shown" has something to show; the row first settles with
        // dots 0 and 2.
        row.dots[1]->gameObject().SetActive(false);
        row.scene.engine.Frame(1.0 / 60.0);
        change.make(row);
        row.scene.engine.Frame(1.0 / 60.0);
        // The positions must be copied before Arrange runs, because Arrange writes to the same
        // anchoredPosition fields. For "a child moved away", a frame that missed the change would
        // leave 999 here and Arrange would then give a different x.
        std::vector<Vector2> placed;
        for (const RectTransform* dot : row.dots) placed.push_back(dot->anchoredPosition);
        row.layout.Arrange();
        for (std::size_t i = 0; i < row.dots.size(); ++i)
            EXPECT_EQ(placed[i], row.dots[i]->anchoredPosition) << i;
    }
}

}  // namespace
}  // namespace platform
