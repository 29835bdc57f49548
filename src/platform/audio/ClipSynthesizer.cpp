// The bytes must not depend on the target: fusing a * b + c into one multiply-add, which rounds once
// instead of twice, would change them wherever the processor has one. Set before the includes, so
// that the inline functions this file uses are compiled alike and still inline.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/PortableMath.h"

namespace platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kNyquist = kRate / 2.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.008;

using Buffer = std::vector<double>;

// The factor by which an exponential decay with this time constant falls in one sample.
double DecayPerSample(double seconds) {
    return PortableMath::Exp(-1.0 / (seconds * kRate));
}

// A unit phasor turned by an angle each step: cos and sin of a growing angle without computing
// either. Over the longest clip its length and phase drift by about 1e-11.
class Phasor {
public:
    Phasor() = default;
    explicit Phasor(double angle) : at_(PortableMath::SinCosOf(angle)) {}

    double cos() const { return at_.cos; }
    double sin() const { return at_.sin; }
    void Turn(const PortableMath::SinCos& by) {
        const double cos = at_.cos * by.cos - at_.sin * by.sin;
        at_.sin = at_.cos * by.sin + at_.sin * by.cos;
        at_.cos = cos;
    }

private:
    PortableMath::SinCos at_{0.0, 1.0};
};

std::size_t FirstSample(double startSeconds) {
    return static_cast<std::size_t>(startSeconds * kRate);
}

// One partial of a tone: amplitude * attack * exp(-t / decay) * sin(phase), where each sample the phase
// grows by `step`, bent by the tone's glide: step * (1 + glide exp(-t / glideSeconds)).
struct PartialVoice {
    std::size_t first;
    double amplitude;
    double step;
    double decaySeconds;
    double attackSamples;

    // Linear from 0 to 1 over the attack; exactly 1 from sample first + ceil(attackSamples) on.
    double Attack(std::size_t i) const {
        return std::min(1.0, static_cast<double>(i - first) / attackSamples);
    }
};

// Phasors kLanes samples apart, each turned kLanes steps at a time: independent recurrences the
// processor runs side by side, where a single phasor would wait on its own previous sample.
constexpr std::size_t kLanes = 4;

void AddSteadyPartial(Buffer& out, const PartialVoice& voice) {
    Phasor phase[kLanes];
    double envelope[kLanes];  // bounds the lane's contribution: attack and sine are at most 1
    for (std::size_t l = 0; l < kLanes; ++l) {
        phase[l] = Phasor(static_cast<double>(l) * voice.step);
        envelope[l] =
            voice.amplitude * PortableMath::Exp(-static_cast<double>(l) / (voice.decaySeconds * kRate));
    }
    const PortableMath::SinCos turn = PortableMath::SinCosOf(kLanes * voice.step);
    const double decay = PortableMath::Exp(-static_cast<double>(kLanes) / (voice.decaySeconds * kRate));
    const auto advance = [&](std::size_t l) {
        phase[l].Turn(turn);
        envelope[l] *= decay;
    };
    const auto audible = [&] { return std::abs(envelope[0]) >= ClipSynthesizer::kCutoff; };
    // Lane 0 leads each block, so it is the loudest. The attack is over within a few hundred samples;
    // the loop after it is free of it.
    const auto attackEnd = voice.first + static_cast<std::size_t>(std::ceil(voice.attackSamples));
    std::size_t i = voice.first;
    for (; i < attackEnd && i + kLanes <= out.size() && audible(); i += kLanes) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            out[i + l] += envelope[l] * voice.Attack(i + l) * phase[l].sin();
            advance(l);
        }
    }
    for (; i + kLanes <= out.size() && audible(); i += kLanes) {
        for (std::size_t l = 0; l < kLanes; ++l) {
            out[i + l] += envelope[l] * phase[l].sin();
            advance(l);
        }
    }
    if (!audible()) return;
    for (std::size_t l = 0; i + l < out.size(); ++l) {
        out[i + l] += envelope[l] * voice.Attack(i + l) * phase[l].sin();
        advance(l);
    }
}

// The glide changes the step every sample, so its phasor turns by a new angle each time.
void AddGlidingPartial(Buffer& out, const PartialVoice& voice, double glide, double glideSeconds) {
    const double glideDecay = DecayPerSample(glideSeconds);
    const double decay = DecayPerSample(voice.decaySeconds);
    Phasor phase;
    double glideStep = voice.step * glide;  // the step's extra from the glide, decaying
    double envelope = voice.amplitude;      // bounds the contribution: attack and sine are at most 1
    for (std::size_t i = voice.first; i < out.size() && std::abs(envelope) >= ClipSynthesizer::kCutoff; ++i) {
        out[i] += envelope * voice.Attack(i) * phase.sin();
        phase.Turn(PortableMath::SinCosOf(voice.step + glideStep));
        glideStep *= glideDecay;
        envelope *= decay;
    }
}

void AddTone(Buffer& out, const ClipRecipe::Tone& tone) {
    const std::size_t first = FirstSample(tone.startSeconds);
    if (first >= out.size()) return;
    const bool glides = tone.glideSeconds > 0.0 && tone.glide != 0.0;
    for (const ClipRecipe::Partial& p : tone.partials) {
        const PartialVoice voice{.first = first,
                                 .amplitude = tone.gain * p.amplitude,
                                 .step = kTwoPi * tone.pitch * p.ratio / kRate,
                                 .decaySeconds = p.decaySeconds,
                                 .attackSamples = tone.attackSeconds * kRate};
        if (glides) {
            AddGlidingPartial(out, voice, tone.glide, tone.glideSeconds);
        } else {
            AddSteadyPartial(out, voice);
        }
    }
}

// xorshift32: the same noise on every platform, unlike the standard distributions.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One stage of a Chamberlin state-variable filter, band-pass output.
class BandPass {
public:
    // f = 2 sin(pi * centre / rate); damping = 1 / Q.
    double Step(double in, double f, double damping) {
        const double high = in - low_ - damping * band_;
        band_ += f * high;
        low_ += f * band_;
        return band_;
    }

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// The band is noise * gain * (1 - exp(-t / rise)) * exp(-t / decay), filtered around
// centre = from * (to / from)^(t / span), span running from the band's start to the clip's end.
void AddNoiseBand(Buffer& out, const ClipRecipe::NoiseBand& band) {
    const std::size_t start = FirstSample(band.startSeconds);
    if (start >= out.size()) return;
    const double sweep = PortableMath::Exp(PortableMath::Log(band.toHz / band.fromHz) /
                                           static_cast<double>(out.size() - start));
    const double riseDecay = DecayPerSample(band.riseSeconds);
    const double fallDecay = DecayPerSample(band.decaySeconds);
    Noise noise(band.seed);
    BandPass first, second;
    double centreAngle = std::numbers::pi * band.fromHz / kRate;
    double rising = 1.0;  // exp(-t / rise)
    // Bounds the band's envelope: the rise is at most 1.
    double envelope = band.gain;
    for (std::size_t i = start; i < out.size() && std::abs(envelope) >= ClipSynthesizer::kCutoff; ++i) {
        const double f = 2.0 * PortableMath::SinCosOf(centreAngle).sin;
        const double filtered = second.Step(first.Step(noise.Next(), f, band.damping), f, band.damping);
        out[i] += envelope * (1.0 - rising) * filtered;
        centreAngle *= sweep;
        rising *= riseDecay;
        envelope *= fallDecay;
    }
}

// 0.5 - 0.5 cos(pi i / n) over n samples: from silence up to full level without a corner.
void RaisedCosineFade(Buffer& buffer, std::size_t n, bool atEnd) {
    if (n == 0) return;
    const PortableMath::SinCos step = PortableMath::SinCosOf(std::numbers::pi / static_cast<double>(n));
    Phasor phase;
    for (std::size_t i = 0; i < n; ++i) {
        buffer[atEnd ? buffer.size() - 1 - i : i] *= 0.5 - 0.5 * phase.cos();
        phase.Turn(step);
    }
}

// Fades at both ends, peak scaled to `level`.
std::vector<float> Finish(double level, Buffer& buffer) {
    const std::size_t n = buffer.size();
    RaisedCosineFade(buffer, std::min(n, static_cast<std::size_t>(kFadeInSeconds * kRate)), false);
    RaisedCosineFade(buffer, std::min(n, static_cast<std::size_t>(kFadeOutSeconds * kRate)), true);
    double peak = 0.0;
    for (double s : buffer) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0.0 ? level / peak : 0.0;
    std::vector<float> samples(n);
    std::transform(buffer.begin(), buffer.end(), samples.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return samples;
}

// Refuses, naming the field, what would make the synthesis divide by zero, blow up or alias.
class RecipeCheck {
public:
    explicit RecipeCheck(const ClipRecipe& recipe) : recipe_(recipe) {}

    void Positive(const std::string& field, double value) const {
        if (!(value > 0.0) || !std::isfinite(value)) Fail(field, value, "positive and finite");
    }
    void NotNegative(const std::string& field, double value) const {
        if (!(value >= 0.0) || !std::isfinite(value)) Fail(field, value, "at least 0 and finite");
    }
    void Finite(const std::string& field, double value) const {
        if (!std::isfinite(value)) Fail(field, value, "finite");
    }
    // A clip louder than full scale would clip on its own.
    void AtMostFullScale(const std::string& field, double value) const {
        if (!(value > 0.0 && value <= 1.0)) Fail(field, value, "above 0 and at most 1 (full scale)");
    }
    void BelowNyquist(const std::string& field, double hz) const {
        if (!(hz < kNyquist)) Fail(field, hz, fmt::format("below the Nyquist limit of {} Hz", kNyquist));
    }

private:
    [[noreturn]] void Fail(const std::string& field, double value, const std::string& rule) const {
        throw std::invalid_argument(
            fmt::format("clip recipe {}: {} is {}; it must be {}", recipe_.name, field, value, rule));
    }

    const ClipRecipe& recipe_;
};

void Check(const ClipRecipe& recipe) {
    const RecipeCheck check(recipe);
    check.Positive("seconds", recipe.seconds);
    check.AtMostFullScale("peak", recipe.peak);
    for (std::size_t t = 0; t < recipe.tones.size(); ++t) {
        const ClipRecipe::Tone& tone = recipe.tones[t];
        const std::string at = fmt::format("tones[{}].", t);
        check.NotNegative(at + "startSeconds", tone.startSeconds);
        check.Positive(at + "pitch", tone.pitch);
        check.Finite(at + "gain", tone.gain);
        check.Positive(at + "attackSeconds", tone.attackSeconds);
        check.NotNegative(at + "glideSeconds", tone.glideSeconds);
        // The bent pitch, (1 + glide) times the pitch at the start, must stay above zero.
        check.Positive(at + "glide + 1", tone.glide + 1.0);
        for (std::size_t p = 0; p < tone.partials.size(); ++p) {
            const ClipRecipe::Partial& partial = tone.partials[p];
            const std::string in = fmt::format("{}partials[{}].", at, p);
            check.Positive(in + "ratio", partial.ratio);
            check.Finite(in + "amplitude", partial.amplitude);
            check.Positive(in + "decaySeconds", partial.decaySeconds);
            const double bend = tone.glideSeconds > 0.0 ? std::max(1.0, 1.0 + tone.glide) : 1.0;
            check.BelowNyquist(in + "ratio (as Hz, at the highest bend)", tone.pitch * partial.ratio * bend);
        }
    }
    for (std::size_t b = 0; b < recipe.noiseBands.size(); ++b) {
        const ClipRecipe::NoiseBand& band = recipe.noiseBands[b];
        const std::string at = fmt::format("noiseBands[{}].", b);
        check.NotNegative(at + "startSeconds", band.startSeconds);
        check.Finite(at + "gain", band.gain);
        check.Positive(at + "fromHz", band.fromHz);
        check.BelowNyquist(at + "fromHz", band.fromHz);
        check.Positive(at + "toHz", band.toHz);
        check.BelowNyquist(at + "toHz", band.toHz);
        check.Positive(at + "damping", band.damping);
        check.Positive(at + "riseSeconds", band.riseSeconds);
        check.Positive(at + "decaySeconds", band.decaySeconds);
    }
}

}  // namespace

std::size_t ClipSynthesizer::Frames(const ClipRecipe& recipe) {
    Check(recipe);
    return static_cast<std::size_t>(recipe.seconds * kRate);
}

std::vector<float> ClipSynthesizer::Samples(const ClipRecipe& recipe) {
    Buffer buffer(Frames(recipe), 0.0);
    for (const ClipRecipe::Tone& tone : recipe.tones) AddTone(buffer, tone);
    for (const ClipRecipe::NoiseBand& band : recipe.noiseBands) AddNoiseBand(buffer, band);
    return Finish(recipe.peak, buffer);
}

AudioClip ClipSynthesizer::Synthesize(const ClipRecipe& recipe) {
    return AudioClip(recipe.name, 1, Samples(recipe));
}

AudioClip ClipSynthesizer::Deferred(const ClipRecipe& recipe) {
    return AudioClip::Deferred(recipe.name, Frames(recipe), [recipe] { return Samples(recipe); });
}

}  // namespace platform
