/*
 * Sorts both key lists when they are set, so that evaluation can walk each one from the front and
 * stop at the first key past t. Colour and alpha go through the same search separately, and the
 * alpha keys' result then replaces the alpha channel that came with the colour.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

// Stable ordering by position in place; the lists are a handful of keys long.
template <class Key>
void SortByPosition(Key* keys, std::size_t count) {
    // An insertion sort: the strict comparison never swaps equal positions, which keeps them in
    // the order given.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && keys[j].position < keys[j - 1].position; --j) {
            std::swap(keys[j], keys[j - 1]);
        }
    }
}

// Blends `value(key)` of the two keys around t; the keys are ordered and there is at least one.
template <class Key, class Value, class Read, class Blend>
Value Sample(std::span<const Key> keys, float t, Read value, Blend blend) {
    if (t <= keys.front().position) return value(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        // The strict test gives previous.position <= t < next.position, so the divisor below is
        // above zero even with duplicate positions. With keys at 0, 0.5, 0.5 and 1, t = 0.5 passes
        // over both middle keys as `next` and blends from the second of them at fraction 0.
        if (t < next.position) {
            const Key& previous = keys[i - 1];
            return blend(value(previous), value(next),
                         (t - previous.position) / (next.position - previous.position));
        }
    }
    return value(keys.back());
}

}  // namespace

Gradient::Gradient() {
    const ColorKey white[] = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    const AlphaKey opaque[] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    SetKeys(white, opaque);
}

void Gradient::SetKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys) {
    // Both counts are checked before either list is touched, so a throw cannot leave one list
    // replaced and the other old.
    if (colorKeys.size() > kMaxKeys || alphaKeys.size() > kMaxKeys) {
        throw std::length_error("A gradient holds at most 8 colour keys and 8 alpha keys");
    }
    std::copy(colorKeys.begin(), colorKeys.end(), colorKeys_.begin());
    colorCount_ = colorKeys.size();
    SortByPosition(colorKeys_.data(), colorCount_);
    std::copy(alphaKeys.begin(), alphaKeys.end(), alphaKeys_.begin());
    alphaCount_ = alphaKeys.size();
    SortByPosition(alphaKeys_.data(), alphaCount_);
}

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color result = Color::White();
    if (colorCount_ > 0) {
        result = Sample<ColorKey, Color>(
            colorKeys(), t, [](const ColorKey& key) { return key.color; },
            [](const Color& a, const Color& b, float f) { return LerpUnclamped(a, b, f); });
    }
    if (alphaCount_ > 0) {
        result.a = Sample<AlphaKey, float>(
            alphaKeys(), t, [](const AlphaKey& key) { return key.alpha; },
            [](float a, float b, float f) { return a + (b - a) * f; });
    }
    return result;
}

}  // namespace platform
