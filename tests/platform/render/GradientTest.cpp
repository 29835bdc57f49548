/*
 * Checks how a gradient turns its keys into a colour at a position from 0 to 1. Colour and alpha
 * have separate key lists, set together in one call and blended linearly between neighbours. The
 * tests hand over keys out of order, tied, missing or too many, then compare evaluated colours or
 * the stored lists with values worked out by hand.
 */
#include "platform/render/Gradient.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using ColorKey = Gradient::ColorKey;
using AlphaKey = Gradient::AlphaKey;

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(GradientTest, EvaluatesColourAndAlphaKeysIndependentlyAndClampsTheLength) {
    Gradient gradient;
    // Given out of order; the red key's own alpha must not show through.
    const std::vector<ColorKey> colors = {{{0, 0, 1, 1}, 0.8f}, {{1, 0, 0, 0.3f}, 0.2f}};
    // A key holds its value first and its position second: alpha falls from 1 at the start to 0 at
    // 0.5, then rises to 0.5 at the end.
    const std::vector<AlphaKey> alphas = {{1, 0}, {0, 0.5f}, {0.5f, 1}};
    gradient.SetKeys(colors, alphas);

    struct Case {
        float t;
        Color expected;
    };
    // At 0.25 the colour is (0.25 - 0.2) / (0.8 - 0.2) = 0.083333 of the way from red to blue,
    // while alpha is halfway from 1 to 0. At 0.8 alpha is 0.5 * 0.3 / 0.5 = 0.3.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},    // before the start: clamped to 0
        {0.0f, {1, 0, 0, 1}},     // colour holds the first key before it
        {0.2f, {1, 0, 0, 0.6f}},  //
        {0.25f, {0.916667f, 0, 0.083333f, 0.5f}},
        {0.5f, {0.5f, 0, 0.5f, 0}},  // alpha key exactly hit
        {0.75f, {0.083333f, 0, 0.916667f, 0.25f}},
        {0.8f, {0, 0, 1, 0.3f}},
        {1.0f, {0, 0, 1, 0.5f}},  // colour holds the last key after it
        {3.0f, {0, 0, 1, 0.5f}},  // past the end: clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t));
        ExpectColorNear(gradient.Evaluate(c.t), c.expected);
    }
}

TEST(GradientTest, KeysAreKeptInPositionOrderWithTiesInTheGivenOrder) {
    Gradient gradient;
    const ColorKey black{Color::Black(), 0.5f};
    const ColorKey white{Color::White(), 0.5f};
    const ColorKey red{{1, 0, 0, 1}, 0.0f};
    const std::vector<ColorKey> colors = {black, white, red};
    const std::vector<AlphaKey> alphas = {{0.25f, 1}, {0.75f, 0}};
    gradient.SetKeys(colors, alphas);

    // Sorting must be stable: red moves to the front, while black and white at 0.5 keep the order
    // they were given in.
    EXPECT_EQ(std::vector<ColorKey>(gradient.colorKeys().begin(), gradient.colorKeys().end()),
              (std::vector<ColorKey>{red, black, white}));
    EXPECT_EQ(std::vector<AlphaKey>(gradient.alphaKeys().begin(), gradient.alphaKeys().end()),
              (std::vector<AlphaKey>{{0.75f, 0}, {0.25f, 1}}));
    // Two keys at one position make a hard edge; on it the later key holds.
    ExpectColorNear(gradient.Evaluate(0.45f), {0.1f, 0, 0, 0.525f});
    // Just before this, at 0.45, the colour was still 0.9 of the way from red to black. Alpha has
    // no edge here and runs on smoothly: 0.525, 0.5, 0.495.
    ExpectColorNear(gradient.Evaluate(0.5f), Color::White().WithAlpha(0.5f));
    ExpectColorNear(gradient.Evaluate(0.51f), Color::White().WithAlpha(0.495f));
}

TEST(GradientTest, MissingKeysReadAsOpaqueWhite) {
    Gradient gradient;
    ExpectColorNear(gradient.Evaluate(0.3f), Color::White());  // a new gradient
    EXPECT_EQ(gradient.colorKeys().size(), 2u);
    EXPECT_EQ(gradient.alphaKeys().size(), 2u) << "a new gradient has alpha keys to fade";

    const std::vector<ColorKey> teal = {{{0, 0.5f, 0.5f, 1}, 0.4f}};
    // An empty alpha list counts as fully opaque, and a single colour key holds on both sides of
    // its position.
    gradient.SetKeys(teal, {});
    ExpectColorNear(gradient.Evaluate(0.0f), {0, 0.5f, 0.5f, 1});
    ExpectColorNear(gradient.Evaluate(1.0f), {0, 0.5f, 0.5f, 1});

    const std::vector<AlphaKey> faint = {{0.2f, 0.9f}};
    gradient.SetKeys({}, faint);
    ExpectColorNear(gradient.Evaluate(0.1f), Color::White().WithAlpha(0.2f));
}

TEST(GradientTest, TooManyKeysAreRefusedAndChangeNothing) {
    Gradient gradient;
    const std::vector<ColorKey> red = {{{1, 0, 0, 1}, 0}};
    const std::vector<AlphaKey> half = {{0.5f, 0}};
    gradient.SetKeys(red, half);

    // One key over the limit; the keys are otherwise valid, so their number is the sole ground for
    // refusal.
    const std::vector<ColorKey> nineColors(Gradient::kMaxKeys + 1, ColorKey{Color::Black(), 0.5f});
    const std::vector<AlphaKey> nineAlphas(Gradient::kMaxKeys + 1, AlphaKey{0.0f, 0.5f});
    EXPECT_THROW(gradient.SetKeys(nineColors, half), std::length_error);
    EXPECT_THROW(gradient.SetKeys(red, nineAlphas), std::length_error);
    // Red at half alpha is what was set before the two refused calls.
    ExpectColorNear(gradient.Evaluate(0.5f), {1, 0, 0, 0.5f});

    // Exactly the limit is accepted, and keys sharing one position are all kept rather than
    // merged.
    const std::vector<AlphaKey> eight(Gradient::kMaxKeys, AlphaKey{0.25f, 0.5f});
    gradient.SetKeys(red, eight);
    EXPECT_EQ(gradient.alphaKeys().size(), Gradient::kMaxKeys);
}

}  // namespace
}  // namespace platform
