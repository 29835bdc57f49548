#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/SpriteMask.h"

namespace platform {

// The UI's named sprites packed side by side into one single-channel bitmap, rows of `width` pixels,
// for the UI renderer to upload with its font.
class SpriteSheet {
public:
    // Where a sprite lies in the bitmap, in pixels from its top-left.
    struct Place {
        int x = 0;
        int row = 0;
        int size = 0;
    };

    explicit SpriteSheet(int width = 1024) : width_(width) {}

    // Adds `mask` under `name`. Throws std::invalid_argument for a name used already or a mask wider
    // than the sheet.
    void Add(const std::string& name, const SpriteMask& mask);

    // The sprite's place, or nullptr for a name the sheet lacks.
    const Place* Find(const std::string& name) const;
    const std::map<std::string, Place, std::less<>>& places() const { return places_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the top of the bitmap; width() * height() bytes.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_ = 0;
    int shelfX_ = 0;    // where the next sprite goes on the current shelf
    int shelfRow_ = 0;  // top of the current shelf
    int shelfHeight_ = 0;
    std::map<std::string, Place, std::less<>> places_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
