#include "platform/ui/SpriteSheet.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// Clear pixels between sprites, so linear filtering never bleeds a neighbour in.
constexpr int kGap = 2;
}  // namespace

void SpriteSheet::Add(const std::string& name, const SpriteMask& mask) {
    if (places_.contains(name)) throw std::invalid_argument("the sprite \"" + name + "\" is added twice");
    const int size = mask.size();
    if (size > width_) {
        throw std::invalid_argument("the sprite \"" + name + "\" is wider than its sheet (" +
                                    std::to_string(size) + " > " + std::to_string(width_) + " pixels)");
    }
    // Shelves: sprites go left to right; one that does not fit starts a new shelf under the tallest.
    if (shelfX_ + size > width_) {
        shelfRow_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const Place place{shelfX_, shelfRow_, size};
    shelfX_ += size + kGap;
    shelfHeight_ = std::max(shelfHeight_, size);
    if (shelfRow_ + size > height_) {
        height_ = shelfRow_ + size;
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    }
    for (int row = 0; row < size; ++row) {
        std::copy_n(mask.pixels().begin() + static_cast<std::ptrdiff_t>(row) * size, size,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(place.row + row) * width_ + place.x);
    }
    places_.emplace(name, place);
}

const SpriteSheet::Place* SpriteSheet::Find(const std::string& name) const {
    const auto found = places_.find(name);
    return found == places_.end() ? nullptr : &found->second;
}

}  // namespace platform
