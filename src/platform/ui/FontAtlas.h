#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

// The glyphs of one font rasterised once into a single-channel bitmap (coverage 0..255), and single-line
// text laid out from them. Covers printable ASCII and the Latin-1 letters and signs (U+00A0..U+00FF);
// any other character is drawn as '?'. Text is UTF-8; bytes that are not valid UTF-8 read as '?'.
//
// Layout works in the y-up pixels of the UI: a line of `size` pixels (the font's ascent to descent
// scaled to it) centred vertically in its box and aligned horizontally in it.
class FontAtlas {
public:
    // One glyph: where it goes and which part of the bitmap it shows (0..1, v down the bitmap's rows).
    struct Quad {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
    };

    // Rasterises at `pixelHeight` (text drawn near that size looks sharpest). Throws std::runtime_error
    // naming the path when the file cannot be read or is not a font it can use.
    explicit FontAtlas(const std::filesystem::path& fontFile, float pixelHeight = 64.0f);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top of the bitmap.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The advance of the whole string at `size` pixels.
    float Measure(std::string_view text, float size) const;
    // Appends the glyph quads of `text` at `size` pixels in `box` (spaces add none). Allocates only
    // when `out` must grow.
    void Layout(std::string_view text, float size, Text::Alignment alignment, const Rect& box,
                std::vector<Quad>& out) const;

private:
    struct Glyphs;

    // The packed glyph of a code point, '?' for one the atlas lacks.
    int GlyphIndex(char32_t codepoint) const;
    // Advance plus kerning against the next code point, in atlas pixels.
    float Advance(int glyph, char32_t codepoint, char32_t next) const;

    std::vector<std::uint8_t> font_;
    std::unique_ptr<Glyphs> glyphs_;
    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f;   // above the baseline, atlas pixels
    float descent_ = 0.0f;  // below it (negative)
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
