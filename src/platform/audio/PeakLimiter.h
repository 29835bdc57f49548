#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// Keeps a mixed stream at or below a ceiling without clipping it: a look-ahead peak limiter. Every
// frame wants the gain that brings its loudest channel to the ceiling (1 when it is under); the
// gain is the smallest wanted over the look-ahead window, recovering toward 1 with the release
// time, then averaged over the window. Each output frame is the input of lookahead - 1 frames
// earlier times that gain, and every gain averaged into it was at most the one its frame wanted, so
// no output sample ever exceeds the ceiling; the gain moves smoothly, so limiting adds no click.
// A stream that stays under the ceiling comes out unchanged, only delayed.
//
// All channels of a frame share one gain, so the stereo image stays. Processing allocates nothing.
class PeakLimiter {
public:
    // -1 dB of full scale.
    static constexpr float kCeiling = 0.891f;
    // The device mix's look-ahead: long enough for the gain to ease down without a click, short
    // enough to pass unheard.
    static constexpr double kMixLookaheadSeconds = 0.002;
    // How quickly the device mix's gain comes back after a loud moment: slow enough not to flutter
    // on a tone.
    static constexpr double kMixReleaseSeconds = 0.06;

    // The limiter of the sound device's mix (and of anything that renders a mix to hear it as the
    // device would), for `channels` interleaved at `frequency` Hz.
    static PeakLimiter ForMix(int channels, int frequency);

    // channels >= 1; lookaheadFrames >= 1.
    PeakLimiter(int channels, std::size_t lookaheadFrames, double releaseFrames, float ceiling = kCeiling);

    // Limits whole interleaved frames in place.
    void Process(std::span<float> interleaved);
    // How many frames the output lags the input.
    std::size_t latencyFrames() const { return window_ - 1; }
    // The gain of the latest frame (1: not limiting).
    float gain() const { return gain_; }

private:
    float WantedGain(const float* frame) const;
    float Scaled(float sample) const;
    // The smallest gain wanted over the last window_ frames, `wanted` the newest.
    float HeldGain(float wanted);

    int channels_;
    std::size_t window_;
    float ceiling_;
    double recovery_;  // share of the way back to 1 the gain goes each frame

    std::vector<float> delay_;  // window_ - 1 frames, a ring
    std::size_t delayAt_ = 0;
    // The window's minimum: increasing candidates (frame, wanted gain), a ring of window_ slots.
    struct Candidate {
        std::size_t frame;
        float wanted;
    };
    std::vector<Candidate> candidates_;
    std::size_t oldest_ = 0;
    std::size_t count_ = 0;
    std::size_t frame_ = 0;
    double released_ = 1.0;  // the held gain after the release
    // The last window_ released gains, a ring, and their sum.
    std::vector<double> smoothing_;
    std::size_t smoothingAt_ = 0;
    double smoothingSum_;
    float gain_ = 1.0f;
};

}  // namespace platform
