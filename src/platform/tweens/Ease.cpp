/*
 * Turns tween progress into eased progress and translates between eases and their names.
 * Evaluate() settles both ends itself and passes only what lies between to Interior(), so the
 * formulas there need not be exact at 0 and 1. The In curves are the base shapes; Out curves
 * mirror them, and InOut curves join a half-size copy of each at the middle. The name lookups rest
 * on two parallel tables that follow the enum's order.
 */
#include "platform/tweens/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;              // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;   // the same overshoot spread over each half
constexpr float kElastic = 2.0f * kPi / 3.0f;  // three swings per unit of progress
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature, each centred on its own shift. Since n equals d * d, the
// first reaches exactly 1 at t = 1/d, and each added constant makes the next arc start and end at
// 1 too. For t = 0.5 the second arc applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays `in` at half size, then the same curve turned about the midpoint: t = 0.25 gives in(0.5) /
// 2 and t = 0.75 gives 1 - in(0.5) / 2.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// Keeps the sign for odd n, which OutBack relies on when it passes t - 1.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InCirc(float t) {
    // The root needs t within -1..1, which Evaluate() ensures.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float InExpo(float t) {
    // Gives about 0.001 at t = 0 rather than 0; Evaluate() hides that step.
    return std::pow(2.0f, 10.0f * t - 10.0f);
}

float Interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - Power(2.0f - 2.0f * t, 2) * 0.5f;
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            // 4t^3 is half of (2t)^3, so both branches give 0.5 at the middle. The leading 2, 8
            // and 16 of the other powers come about the same way.
            return t < 0.5f ? 4.0f * Power(t, 3) : 1.0f - Power(2.0f - 2.0f * t, 3) * 0.5f;
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Power(t, 4) : 1.0f - Power(2.0f - 2.0f * t, 4) * 0.5f;
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * Power(t, 5) : 1.0f - Power(2.0f - 2.0f * t, 5) * 0.5f;
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - Power(t - 1.0f, 2));
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63: this is the pull back
            // before the move. At t = 0.5 it gives about -0.088.
            return (kBack + 1.0f) * Power(t, 3) - kBack * t * t;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            // Runs from -1 to 0 over the second half; at -1 the formula below gives 0.5, meeting
            // the first half.
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            // The 10.75 offset puts the sine at -1 when t = 1, so the curve arrives at 1 on a
            // peak.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            // The 11.125 offset makes s = -1 at t = 0.5, where both branches then give 0.5.
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is no enumerator; it then behaves as Linear.
    return t;
}

constexpr std::array kEases = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// Must list the names in the order of the enum and of kEases, as both lookups pair them by index.
// An extra name fails to compile, but a missing one only leaves an empty entry at the end.
constexpr std::array<std::string_view, kEases.size()> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Several curves are a rounding error off at their ends; the ends are what a tween lands on.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Interior(ease, t);
}

std::span<const Ease> AllEases() {
    return kEases;
}

std::string_view EaseName(Ease ease) {
    // The enumerator's value is the index, unchecked, so `ease` must be a declared enumerator.
    return kNames[static_cast<std::size_t>(ease)];
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact, including case.
        if (kNames[i] == name) return kEases[i];
    }
    return std::nullopt;
}

}  // namespace platform
