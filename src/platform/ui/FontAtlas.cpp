/*
 * Rasterises a font's glyphs into one bitmap at construction, then measures and places UTF-8 text
 * from the stored metrics. Each string is decoded code point by code point, mapped to a slot in
 * the packed table, and advanced by that slot's width plus kerning. Measure and Layout step
 * through the text the same way, so the width used for alignment matches where the glyphs land.
 * Metrics are kept in atlas pixels and scaled by size / pixelHeight_ at the end.
 */
#include "platform/ui/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

// The one copy of stb_truetype's code in the program; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

constexpr char32_t kAsciiFirst = 0x20;
// The end is exclusive: 0x20 to 0x7E, 95 glyphs, leaving out the control character 0x7F.
constexpr int kAsciiCount = 0x7F - 0x20;
constexpr char32_t kLatinFirst = 0xA0;
constexpr int kLatinCount = 0x100 - 0xA0;
constexpr char32_t kReplacement = '?';
constexpr int kLargestAtlas = 4096;

// The code point starting at text[i]; moves i past it. Malformed sequences read as one '?' per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    // From here i is already past the lead byte, and the failing returns leave it there. The bytes
    // after a bad lead are therefore decoded afresh, and a valid character among them is not lost.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text is never
    // read past it.
    if (i + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return value;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("font \"{}\" cannot be opened", path.string()));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error(fmt::format("font \"{}\" cannot be read", path.string()));
    return bytes;
}

}  // namespace

// Defined here so that the header needs no stb types. `info` keeps a pointer into font_'s bytes,
// which must stay in place as long as it is used. `packed` holds the 95 ASCII glyphs first and the
// 96 Latin-1 glyphs after them, the order GlyphIndex relies on.
struct FontAtlas::Glyphs {
    stbtt_fontinfo info{};
    float scale = 0.0f;  // font units to atlas pixels
    std::array<stbtt_packedchar, kAsciiCount + kLatinCount> packed{};
};

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, float pixelHeight)
    : font_(ReadFile(fontFile)), glyphs_(std::make_unique<Glyphs>()), pixelHeight_(pixelHeight) {
    const std::string path = fontFile.string();
    // Written as a negated range so that NaN is rejected too.
    if (!(pixelHeight >= 1.0f && pixelHeight <= 512.0f))
        throw std::invalid_argument(
            fmt::format("font \"{}\": pixel height {} is not within 1..512", path, pixelHeight));
    // Too short for a font's table directory: stb would read past the end.
    if (font_.size() < 12) throw std::runtime_error(fmt::format("font \"{}\" is not a TrueType font", path));
    // Index 0 is the first font of a collection, or the font itself in a plain file; a negative
    // offset means the data is not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(font_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&glyphs_->info, font_.data(), offset))
        throw std::runtime_error(fmt::format("font \"{}\" is not a TrueType font", path));
    // At this scale ascent minus descent equals pixelHeight, which is why size / pixelHeight_
    // later gives a line of `size` pixels.
    glyphs_->scale = stbtt_ScaleForPixelHeight(&glyphs_->info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&glyphs_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * glyphs_->scale;
    descent_ = static_cast<float>(descent) * glyphs_->scale;

    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = pixelHeight;
    ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kAsciiFirst);
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = glyphs_->packed.data();
    ranges[1].font_size = pixelHeight;
    ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kLatinFirst);
    ranges[1].num_chars = kLatinCount;
    ranges[1].chardata_for_range = glyphs_->packed.data() + kAsciiCount;

    // Grow the bitmap until every glyph fits, the width first.
    for (width_ = 256, height_ = 256; width_ <= kLargestAtlas && height_ <= kLargestAtlas;
         (width_ <= height_ ? width_ : height_) *= 2) {
        // Each attempt starts from a cleared bitmap, as a failed one may have drawn some glyphs.
        // The sizes run 256x256, 512x256, 512x512 and so on up to 4096x4096.
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        stbtt_pack_context context;
        // Rows are tightly packed (stride 0), with one pixel of padding so that filtered sampling
        // at a glyph's edge does not pick up its neighbour.
        if (!stbtt_PackBegin(&context, pixels_.data(), width_, height_, 0, 1, nullptr))
            throw std::runtime_error(fmt::format("font \"{}\": no memory to pack its glyphs", path));
        stbtt_PackSetOversampling(&context, 1, 1);
        const int packed = stbtt_PackFontRanges(&context, font_.data(), 0, ranges, 2);
        // Ends the packing before the result is looked at, so the packer's memory is released on
        // failure as well.
        stbtt_PackEnd(&context);
        // Returning here keeps width_, height_ and pixels_ at the size that worked; Layout needs
        // these dimensions for its texture coordinates.
        if (packed) return;
    }
    throw std::runtime_error(fmt::format("font \"{}\": its glyphs at {} px do not fit a {} px atlas", path,
                                         pixelHeight, kLargestAtlas));
}

// Must be defined where Glyphs is complete, since the unique_ptr deletes it.
FontAtlas::~FontAtlas() = default;

// Returns a slot in `packed`: 'A' is 0x41 - 0x20 = 33, U+00E9 is 95 + 0x49 = 168, and anything
// outside both ranges gets the slot of '?', 31.
int FontAtlas::GlyphIndex(char32_t codepoint) const {
    if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount)
        return static_cast<int>(codepoint - kAsciiFirst);
    if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount)
        return kAsciiCount + static_cast<int>(codepoint - kLatinFirst);
    return static_cast<int>(kReplacement - kAsciiFirst);
}

float FontAtlas::Advance(int glyph, char32_t codepoint, char32_t next) const {
    float advance = glyphs_->packed[static_cast<std::size_t>(glyph)].xadvance;
    // Kerning comes in font units, unlike xadvance, so it alone is scaled. Zero stands for the end
    // of the text.
    if (next != 0)
        advance += static_cast<float>(stbtt_GetCodepointKernAdvance(
                       &glyphs_->info, static_cast<int>(codepoint), static_cast<int>(next))) *
                   glyphs_->scale;
    return advance;
}

float FontAtlas::Measure(std::string_view text, float size) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t codepoint = NextCodepoint(text, i);
        // Looks ahead on a copy, so the next character is still decoded in its own turn.
        std::size_t peek = i;
        const char32_t next = peek < text.size() ? NextCodepoint(text, peek) : 0;
        width += Advance(GlyphIndex(codepoint), codepoint, next);
    }
    return width * size / pixelHeight_;
}

void FontAtlas::Layout(std::string_view text, float size, Text::Alignment alignment, const Rect& box,
                       std::vector<Quad>& out) const {
    const float scale = size / pixelHeight_;
    // Text wider than the box is neither wrapped nor clipped: centred it spills over both sides,
    // right-aligned over the left.
    const float width = Measure(text, size);
    float left = box.min.x;
    if (alignment == Text::Alignment::Center) left = 0.5f * (box.min.x + box.max.x - width);
    if (alignment == Text::Alignment::Right) left = box.max.x - width;
    // Centres the band from descent to ascent, not the baseline. With ascent 48, descent -16,
    // scale 0.5 and a box from 0 to 100, the baseline is 50 - 8 = 42 and the line spans 34 to 66.
    const float baseline = 0.5f * (box.min.y + box.max.y) - 0.5f * (ascent_ + descent_) * scale;

    // The packer's quads are y-down from the baseline, in atlas pixels.
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t codepoint = NextCodepoint(text, i);
        std::size_t peek = i;
        const char32_t next = peek < text.size() ? NextCodepoint(text, peek) : 0;
        const int glyph = GlyphIndex(codepoint);
        // stb advances the x it is given without kerning, so it gets a copy and the pen moves by
        // Advance instead.
        float x = pen;
        float y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(glyphs_->packed.data(), width_, height_, glyph, &x, &y, &q, 0);
        // Flipping to y-up makes the lower edge y1 the quad's min, while t0 is still the glyph's
        // top row: uvMin.y belongs to max.y.
        if (q.x1 > q.x0 && q.y1 > q.y0)
            out.push_back({{left + q.x0 * scale, baseline - q.y1 * scale},
                           {left + q.x1 * scale, baseline - q.y0 * scale},
                           {q.s0, q.t0},
                           {q.s1, q.t1}});
        pen += Advance(glyph, codepoint, next);
    }
}

}  // namespace platform
