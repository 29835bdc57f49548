#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.008;

// Equal-tempered pitches, Hz.
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;
constexpr double kC7 = 2093.00, kE7 = 2637.02, kG7 = 3135.96, kC8 = 4186.01, kE8 = 5274.04;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// One sine component of a struck tone: frequency as a multiple of the tone's pitch.
struct Partial {
    double ratio;
    double amplitude;
    double decaySeconds;  // time constant of the exponential decay
};

struct Tone {
    double startSeconds;
    double pitch;  // Hz
    double gain;
    double attackSeconds;  // linear rise from silence, so a tone never starts with a jump
    // The pitch starts (1 + glide) times higher and settles with this time constant (0: steady).
    double glide = 0.0;
    double glideSeconds = 0.0;
};

void AddTone(Buffer& out, const Tone& tone, std::initializer_list<Partial> partials) {
    const auto first = static_cast<std::size_t>(tone.startSeconds * kRate);
    for (const Partial& p : partials) {
        double phase = 0.0;
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            const double bend =
                tone.glideSeconds > 0.0 ? 1.0 + tone.glide * std::exp(-t / tone.glideSeconds) : 1.0;
            const double attack = std::min(1.0, t / tone.attackSeconds);
            out[i] += tone.gain * p.amplitude * attack * std::exp(-t / p.decaySeconds) * std::sin(phase);
            phase += kTwoPi * tone.pitch * p.ratio * bend / kRate;
            if (phase > kTwoPi) phase -= kTwoPi;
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

// White noise through two band-pass stages (12 dB an octave each side, so it hisses softly rather
// than crackles) whose centre moves exponentially from `fromHz` to `toHz` over the buffer, shaped by
// a fast rise and an exponential fall.
struct NoiseBand {
    double startSeconds;
    double gain;
    double fromHz;
    double toHz;
    double damping;  // 1 / Q of each stage; larger is wider
    double riseSeconds;
    double decaySeconds;
    std::uint32_t seed;
};

void AddNoiseBand(Buffer& out, const NoiseBand& band) {
    Noise noise(band.seed);
    BandPass first, second;
    const auto start = static_cast<std::size_t>(band.startSeconds * kRate);
    const double span = static_cast<double>(out.size() - start) / kRate;
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double centre = band.fromHz * std::pow(band.toHz / band.fromHz, t / span);
        const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
        const double filtered = second.Step(first.Step(noise.Next(), f, band.damping), f, band.damping);
        const double envelope = (1.0 - std::exp(-t / band.riseSeconds)) * std::exp(-t / band.decaySeconds);
        out[i] += band.gain * envelope * filtered;
    }
}

// Raised-cosine fades at both ends, peak scaled to ClipSynthesizer::kPeak.
AudioClip Finish(std::string name, Buffer& buffer) {
    const std::size_t n = buffer.size();
    const auto fadeIn = std::min(n, static_cast<std::size_t>(kFadeInSeconds * kRate));
    const auto fadeOut = std::min(n, static_cast<std::size_t>(kFadeOutSeconds * kRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        buffer[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        buffer[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut);
    }
    double peak = 0.0;
    for (double s : buffer) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0.0 ? ClipSynthesizer::kPeak / peak : 0.0;
    std::vector<float> samples(n);
    std::transform(buffer.begin(), buffer.end(), samples.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return AudioClip(std::move(name), 1, std::move(samples));
}

}  // namespace

AudioClip ClipSynthesizer::HitWood() {
    Buffer b = Silence(0.14);
    AddTone(b,
            {.startSeconds = 0,
             .pitch = 520,
             .gain = 1,
             .attackSeconds = 0.001,
             .glide = 0.08,
             .glideSeconds = 0.01},
            {{1.0, 1.0, 0.030}, {2.73, 0.45, 0.014}, {5.67, 0.2, 0.007}});
    AddNoiseBand(b, {.startSeconds = 0,
                     .gain = 0.5,
                     .fromHz = 2500,
                     .toHz = 1800,
                     .damping = 1.0,
                     .riseSeconds = 0.0005,
                     .decaySeconds = 0.004,
                     .seed = 0x9e3779b9u});
    return Finish("HitWood", b);
}

AudioClip ClipSynthesizer::HitMetal() {
    // Partial ratios of a free bar: the clang of a rim or a pole.
    Buffer b = Silence(0.7);
    AddTone(b, {.startSeconds = 0, .pitch = 740, .gain = 1, .attackSeconds = 0.001},
            {{1.0, 1.0, 0.22}, {2.76, 0.55, 0.12}, {5.40, 0.3, 0.07}, {8.93, 0.15, 0.04}});
    AddNoiseBand(b, {.startSeconds = 0,
                     .gain = 0.3,
                     .fromHz = 5000,
                     .toHz = 4000,
                     .damping = 0.8,
                     .riseSeconds = 0.0005,
                     .decaySeconds = 0.002,
                     .seed = 0x85ebca6bu});
    return Finish("HitMetal", b);
}

AudioClip ClipSynthesizer::HitSoft() {
    Buffer b = Silence(0.18);
    AddTone(b,
            {.startSeconds = 0,
             .pitch = 150,
             .gain = 1,
             .attackSeconds = 0.002,
             .glide = 0.5,
             .glideSeconds = 0.02},
            {{1.0, 1.0, 0.045}, {2.0, 0.25, 0.025}});
    AddNoiseBand(b, {.startSeconds = 0,
                     .gain = 0.4,
                     .fromHz = 500,
                     .toHz = 300,
                     .damping = 1.2,
                     .riseSeconds = 0.001,
                     .decaySeconds = 0.012,
                     .seed = 0xc2b2ae35u});
    return Finish("HitSoft", b);
}

AudioClip ClipSynthesizer::DirtyShot() {
    Buffer b = Silence(0.5);
    AddNoiseBand(b, {.startSeconds = 0,
                     .gain = 1,
                     .fromHz = 2600,
                     .toHz = 600,
                     .damping = 0.9,
                     .riseSeconds = 0.04,
                     .decaySeconds = 0.12,
                     .seed = 0x27d4eb2fu});
    return Finish("DirtyShot", b);
}

AudioClip ClipSynthesizer::ClearShot() {
    Buffer b = Silence(1.2);
    AddTone(b, {.startSeconds = 0, .pitch = kC6, .gain = 1, .attackSeconds = 0.004},
            {{1.0, 1.0, 0.40}, {2.0, 0.45, 0.25}, {3.0, 0.25, 0.16}, {4.2, 0.12, 0.09}});
    return Finish("ClearShot", b);
}

AudioClip ClipSynthesizer::ClearShotSparkle() {
    Buffer b = Silence(0.32);
    const double pitches[] = {kC7, kE7, kG7, kC8, kE8};
    for (std::size_t i = 0; i < std::size(pitches); ++i) {
        // The last blip rings on a little: the sparkle's tail.
        const double decay = i + 1 == std::size(pitches) ? 0.05 : 0.018;
        AddTone(b,
                {.startSeconds = 0.045 * static_cast<double>(i),
                 .pitch = pitches[i],
                 .gain = 1,
                 .attackSeconds = 0.002},
                {{1.0, 1.0, decay}, {2.0, 0.2, 0.01}});
    }
    return Finish("ClearShotSparkle", b);
}

AudioClip ClipSynthesizer::Victory() {
    Buffer b = Silence(1.45);
    const double arpeggio[] = {kC5, kE5, kG5};
    double start = 0.0;
    for (double pitch : arpeggio) {
        AddTone(b, {.startSeconds = start, .pitch = pitch, .gain = 1, .attackSeconds = 0.005},
                {{1.0, 1.0, 0.22}, {2.0, 0.3, 0.11}, {3.0, 0.12, 0.07}});
        start += 0.13;
    }
    for (const auto& [pitch, gain] : {std::pair{kC6, 1.0}, std::pair{kE6, 0.5}, std::pair{kG6, 0.5}}) {
        AddTone(b, {.startSeconds = start, .pitch = pitch, .gain = gain, .attackSeconds = 0.005},
                {{1.0, 1.0, 0.35}, {2.0, 0.3, 0.17}, {3.0, 0.12, 0.11}});
    }
    return Finish("Victory", b);
}

}  // namespace platform
