#pragma once

#include <cstdint>

namespace platform {

// Float RGBA, each channel normally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Unclamped per-channel interpolation.
Color LerpUnclamped(const Color& a, const Color& b, float t);
// Clamps t to 0..1.
Color Lerp(const Color& a, const Color& b, float t);

// Byte RGBA; converts to Color by dividing each channel by 255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Rounds each channel of a 0..1 colour to the nearest byte, clamping out-of-range values.
    static Color32 FromColor(const Color& c);
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace platform
