/*
 * Checks text measuring, glyph quads and font loading against the font in the source tree. The
 * fixture loads one atlas for the whole suite, and its helpers lay out a string into a new list of
 * quads and add up the bitmap under a quad. The tests compare positions with Measure and texture
 * rects with each other, so they need no stored image. Loading errors are tested apart, with
 * atlases of their own.
 */
#include "platform/ui/FontAtlas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/ContentDirectory.h"

namespace platform {
namespace {

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One atlas is shared by all tests of the suite, which only read from it. The suite owns
        // it through this raw pointer and deletes it in TearDownTestSuite.
        atlas_ =
            new FontAtlas(content::ContentDirectory::Font(content::ContentDirectory::SourceTree()), 48.0f);
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }

    static std::vector<FontAtlas::Quad> Layout(std::string_view text, float size, Text::Alignment alignment,
                                               const Rect& box) {
        // Starts empty for each call, so the size of the result is the number of quads of this
        // text alone.
        std::vector<FontAtlas::Quad> quads;
        atlas_->Layout(text, size, alignment, box, quads);
        return quads;
    }

    // Coverage summed over the bitmap under a quad's texture rect.
    static long Coverage(const FontAtlas::Quad& quad) {
        // Texture coordinates run from 0 to 1, so they are multiplied by the bitmap's size to get
        // pixels. The cast drops fractions, and the loops leave out x1 and y1. The bitmap has one
        // value per pixel, stored row by row.
        const int x0 = static_cast<int>(quad.uvMin.x * static_cast<float>(atlas_->width()));
        const int x1 = static_cast<int>(quad.uvMax.x * static_cast<float>(atlas_->width()));
        const int y0 = static_cast<int>(quad.uvMin.y * static_cast<float>(atlas_->height()));
        const int y1 = static_cast<int>(quad.uvMax.y * static_cast<float>(atlas_->height()));
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += atlas_->pixels()[static_cast<std::size_t>(y * atlas_->width() + x)];
        return sum;
    }

    static FontAtlas* atlas_;
};

FontAtlas* FontAtlasTest::atlas_ = nullptr;

TEST_F(FontAtlasTest, WidthGrowsWithTheTextAndScalesWithTheSize) {
    // Exactly 0, with no tolerance: empty text has no advance at all.
    EXPECT_EQ(atlas_->Measure("", 36.0f), 0.0f);
    const float one = atlas_->Measure("8", 36.0f);
    EXPECT_GT(one, 10.0f);
    EXPECT_NEAR(atlas_->Measure("888", 36.0f), 3.0f * one, 0.01f) << "digits advance evenly";
    EXPECT_GT(atlas_->Measure("W", 36.0f), atlas_->Measure("i", 36.0f));
    EXPECT_GT(atlas_->Measure("+120$", 36.0f), atlas_->Measure("+12$", 36.0f));
    EXPECT_NEAR(atlas_->Measure("+120$", 72.0f), 2.0f * atlas_->Measure("+120$", 36.0f), 0.01f);
}

TEST_F(FontAtlasTest, QuadsShowInkedGlyphsInsideTheBitmapAndSpacesAddNone) {
    const std::vector<FontAtlas::Quad> quads =
        Layout("A b", 36.0f, Text::Alignment::Left, {{0, 0}, {400, 100}});
    // Three characters give two quads, since the space has no ink to show.
    ASSERT_EQ(quads.size(), 2u);
    for (const FontAtlas::Quad& quad : quads) {
        EXPECT_LT(quad.min.x, quad.max.x);
        EXPECT_LT(quad.min.y, quad.max.y);
        EXPECT_GE(quad.uvMin.x, 0.0f);
        EXPECT_GE(quad.uvMin.y, 0.0f);
        EXPECT_LE(quad.uvMax.x, 1.0f);
        EXPECT_LE(quad.uvMax.y, 1.0f);
        // The sum must exceed 5100, as much as 20 fully covered pixels, so an empty or misplaced
        // texture rect fails.
        EXPECT_GT(Coverage(quad), 255 * 20) << "the texture rect holds the glyph's ink";
    }
    EXPECT_GT(quads[1].min.x, quads[0].max.x) << "the space advances the pen";
}

TEST_F(FontAtlasTest, AlignmentPlacesTheLineInItsBox) {
    // The middle of the box is x 400 and y 250. The centred case starts half a text width left of
    // 400, and the capitals are checked against 250.
    const Rect box{{100.0f, 200.0f}, {700.0f, 300.0f}};
    const float width = atlas_->Measure("HOOP", 40.0f);
    struct Case {
        Text::Alignment alignment;
        float left;  // where the pen starts
    };
    for (const Case& c :
         {Case{Text::Alignment::Left, 100.0f}, Case{Text::Alignment::Center, 400.0f - 0.5f * width},
          Case{Text::Alignment::Right, 700.0f - width}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const std::vector<FontAtlas::Quad> quads = Layout("HOOP", 40.0f, c.alignment, box);
        ASSERT_EQ(quads.size(), 4u);
        // 'H' and 'P' have small side bearings: the ink starts and ends within a few pixels of the pen.
        EXPECT_NEAR(quads.front().min.x, c.left, 5.0f);
        EXPECT_NEAR(quads.back().max.x, c.left + width, 8.0f);
        for (const FontAtlas::Quad& quad : quads) {
            EXPECT_GT(quad.min.y, box.min.y);
            EXPECT_LT(quad.max.y, box.max.y);
        }
        // Capitals stand on the baseline, centred with the line's ascent and descent: a little above the
        // middle.
        EXPECT_NEAR(0.5f * (quads[0].min.y + quads[0].max.y), 250.0f, 6.0f);
    }
}

TEST_F(FontAtlasTest, Latin1LettersHaveGlyphsAndOtherCharactersReadAsQuestionMarks) {
    const Rect box{{0, 0}, {400, 100}};
    const FontAtlas::Quad question = Layout("?", 36.0f, Text::Alignment::Left, box).at(0);
    const FontAtlas::Quad e = Layout("e", 36.0f, Text::Alignment::Left, box).at(0);
    // These two bytes are the UTF-8 form of one letter, an e with an acute accent. It needs a
    // glyph of its own, neither the plain e nor the question mark.
    const FontAtlas::Quad eAcute = Layout("\xC3\xA9", 36.0f, Text::Alignment::Left, box).at(0);
    EXPECT_NE(eAcute.uvMin, question.uvMin);
    EXPECT_NE(eAcute.uvMin, e.uvMin);
    EXPECT_GT(eAcute.max.y, e.max.y) << "the accent stands above the e";
    for (const char* other :
         {"\xE2\x82\xAC" /* euro sign */, "\xFF" /* not UTF-8 */, "\xC3" /* cut short */}) {
        SCOPED_TRACE(other);
        const std::vector<FontAtlas::Quad> quads = Layout(other, 36.0f, Text::Alignment::Left, box);
        // One bad character gives one question mark, not one per byte: the euro sign is three
        // bytes long and still makes a single quad.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].uvMin, question.uvMin);
        EXPECT_FLOAT_EQ(atlas_->Measure(other, 36.0f), atlas_->Measure("?", 36.0f));
    }
}

TEST(FontAtlasLoadTest, AMissingOrUnusableFontIsAnErrorNamingTheFile) {
    const std::string missing = ::testing::TempDir() + "no-such-font.ttf";
    const std::string notFont = ::testing::TempDir() + "not-a-font.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // atlas opens the file.
    std::ofstream(notFont) << "this is plain text, long enough to look like a table directory";
    const std::string empty = ::testing::TempDir() + "empty-font.ttf";
    // The braces matter: with parentheses this would declare a stream variable called empty
    // instead of creating the file.
    std::ofstream{empty};
    for (const std::string& path : {missing, notFont, empty}) {
        SCOPED_TRACE(path);
        try {
            FontAtlas atlas(path);
            // Reached only if the constructor did not throw. An exception of another type isn't
            // caught here and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    // The first path was never created, so just two files need removing.
    std::remove(notFont.c_str());
    std::remove(empty.c_str());
}

}  // namespace
}  // namespace platform
