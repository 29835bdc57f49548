#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/math/Color.h"

namespace platform {

// Colour along a normalised length (0 at the start, 1 at the end) from two independent key lists:
// colour keys give the RGB, alpha keys the opacity. A value type with fixed storage, so copying
// one to or from a line never allocates.
class Gradient {
public:
    // Up to this many keys of each kind.
    static constexpr std::size_t kMaxKeys = 8;

    struct ColorKey {
        Color color;  // its alpha channel is ignored: opacity comes from the alpha keys
        float position = 0.0f;
        friend constexpr bool operator==(const ColorKey&, const ColorKey&) = default;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float position = 0.0f;
        friend constexpr bool operator==(const AlphaKey&, const AlphaKey&) = default;
    };

    // Opaque white: white colour keys and full alpha keys at both ends.
    Gradient();

    // Replaces both lists. Keys are kept ordered by position, equal positions in the given order.
    // An empty list reads as white (colour) or opaque (alpha). More than kMaxKeys of either kind
    // throws std::length_error and leaves the gradient unchanged.
    void SetKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys);

    std::span<const ColorKey> colorKeys() const { return {colorKeys_.data(), colorCount_}; }
    std::span<const AlphaKey> alphaKeys() const { return {alphaKeys_.data(), alphaCount_}; }

    // The colour at `t`, clamped to 0..1: each list blends linearly between its two keys around t
    // and holds its first (last) key's value before (after) it.
    Color Evaluate(float t) const;

private:
    std::array<ColorKey, kMaxKeys> colorKeys_{};
    std::array<AlphaKey, kMaxKeys> alphaKeys_{};
    std::size_t colorCount_ = 0;
    std::size_t alphaCount_ = 0;
};

}  // namespace platform
