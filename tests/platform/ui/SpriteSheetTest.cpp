/*
 * Checks the two steps of building sprites in code: SpriteMask turns shapes into coverage from 0
 * to 255, and SpriteSheet packs masks under names into one pixel buffer. Shapes are given in
 * fractions of the mask with y upwards, while masks and sheets are read by column and row from the
 * top, so the tests convert between the two.
 */
#include "platform/ui/SpriteSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/SpriteMask.h"

namespace platform {
namespace {

TEST(SpriteMaskTest, ShapesCoverInsideClearOutsideAndBlendTheirEdge) {
    struct Case {
        const char* what;
        SpriteMask::Distance shape;
        Vector2 inside, outside;
    };
    // The points are chosen close to what sets a shape apart. The rounded box spans 0.1 to 0.9, so
    // (0.12, 0.12) would be inside a square one; it lies about 0.25 from the corner's centre at
    // (0.3, 0.3), beyond the radius of 0.2.
    const Case cases[] = {
        {"circle", SpriteMask::Circle({0.5f, 0.5f}, 0.25f), {0.5f, 0.5f}, {0.9f, 0.9f}},
        {"rounded box's rounded corner",
         SpriteMask::RoundedBox({0.5f, 0.5f}, {0.4f, 0.4f}, 0.2f),
         {0.5f, 0.15f},
         {0.12f, 0.12f}},
        {"segment", SpriteMask::Segment({0.1f, 0.5f}, {0.9f, 0.5f}, 0.05f), {0.5f, 0.5f}, {0.5f, 0.6f}},
        {"upper half of a ring",
         SpriteMask::Arc({0.5f, 0.5f}, 0.3f, 0.05f, 0.0f, 180.0f),
         {0.5f, 0.8f},
         {0.5f, 0.2f}},
        {"triangle",
         SpriteMask::ConvexPolygon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}),
         {0.5f, 0.3f},
         {0.15f, 0.8f}},
    };
    constexpr int kSize = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteMask mask(kSize);
        mask.Fill(c.shape);
        // Rows count down from the top while the shapes' y counts up.
        const auto at = [&](Vector2 p) { return mask.At(int(p.x * kSize), int((1.0f - p.y) * kSize)); };
        EXPECT_EQ(at(c.inside), 255);
        EXPECT_EQ(at(c.outside), 0);
    }
    // A circle's edge half a pixel either side of the pixel centre is half covered.
    SpriteMask edge(kSize);
    // Column 70 has its centre at 0.705, which is 0.505 + 0.2, and row 50 has its centre at y
    // 0.495, so the edge passes through the middle of that pixel.
    edge.Fill(SpriteMask::Circle({0.505f, 0.495f}, 0.2f));
    EXPECT_NEAR(edge.At(70, 50), 128, 2);
}

TEST(SpriteMaskTest, CutClearsWhatFillCovered) {
    SpriteMask mask(64);
    mask.Fill(SpriteMask::Circle({0.5f, 0.5f}, 0.4f)).Cut(SpriteMask::Circle({0.5f, 0.5f}, 0.2f));
    EXPECT_EQ(mask.At(32, 32), 0) << "the hole";
    // Row 8 is about 0.37 from the centre, between the hole's 0.2 and the disc's 0.4.
    EXPECT_EQ(mask.At(32, 8), 255) << "the ring";
    EXPECT_THROW(SpriteMask(0), std::invalid_argument);
}

TEST(SpriteSheetTest, PacksSpritesOnShelvesAndKeepsTheirPixels) {
    SpriteSheet sheet(100);
    SpriteMask full(40);
    // Half sizes of 0.5 with no rounding cover the whole mask, so its pixels differ from the empty
    // "b".
    full.Fill(SpriteMask::RoundedBox({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f));
    sheet.Add("a", full);
    sheet.Add("b", SpriteMask(40));
    sheet.Add("c", full);  // a third does not fit beside: a new shelf under the first
    const SpriteSheet::Place* a = sheet.Find("a");
    const SpriteSheet::Place* b = sheet.Find("b");
    const SpriteSheet::Place* c = sheet.Find("c");
    // Stops the test here if a name is not found, since the pointers are followed below.
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->row, a->row);
    // At least 40 rather than exactly 40, which leaves the sheet free to put a gap between
    // sprites.
    EXPECT_GE(b->x, 40);
    EXPECT_EQ(c->x, 0);
    EXPECT_GE(c->row, 40);
    EXPECT_EQ(sheet.height(), c->row + 40);
    const auto pixel = [&](int x, int row) {
        // Pixels are stored row by row, 100 to a row, which is the sheet's width.
        return sheet.pixels()[static_cast<std::size_t>(row * 100 + x)];
    };
    EXPECT_EQ(pixel(20, 20), 255);
    EXPECT_EQ(pixel(b->x + 20, 20), 0);
    EXPECT_EQ(pixel(20, c->row + 20), 255);
    EXPECT_EQ(sheet.Find("d"), nullptr);
}

TEST(SpriteSheetTest, RefusesATakenNameAndASpriteWiderThanTheSheet) {
    SpriteSheet sheet(32);
    sheet.Add("icon", SpriteMask(16));
    EXPECT_THROW(sheet.Add("icon", SpriteMask(16)), std::invalid_argument);
    // One pixel wider than the sheet; the 16 wide sprite above fits, so that refusal comes from
    // its name.
    EXPECT_THROW(sheet.Add("wide", SpriteMask(33)), std::invalid_argument);
}

}  // namespace
}  // namespace platform
