#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/PeakLimiter.h"

struct Mix_Chunk;

namespace platform {

// One-shots on the sound device through SDL_mixer: 48 kHz stereo, 16 channels. A clip is converted
// to the device's format at its first play (through a WAV built in memory) and kept for the
// backend's life; a play takes a free channel, else the one playing longest.
//
// The mixer works in float, where SDL_mixer sums channels without clipping, and a PeakLimiter on
// the mixed output (2 ms ahead) keeps its peak at PeakLimiter::kCeiling: however many clips play at
// once, nothing reaches full scale.
class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 16;

    // The backend, or why no sound device opened (the game then runs silent).
    static std::variant<std::unique_ptr<MixerAudioBackend>, std::string> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Play(const AudioClip& clip, float volume) override;
    void SetMasterVolume(float volume) override;

    // The mixer channel the latest play went to; -1 before the first, or when it failed.
    int lastChannel() const { return lastChannel_; }

private:
    MixerAudioBackend(int frequency, int channels);
    // SDL_mixer's post-mix hook, on the audio thread: `stream` is the whole mix in float.
    static void LimitMix(void* backend, std::uint8_t* stream, int bytes);
    // Null when the clip cannot be converted (logged once).
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    struct Converted {
        // Keeps the clip's samples alive, so their address identifies the clip for as long as the entry
        // lives.
        AudioClip clip;
        Mix_Chunk* chunk;
    };
    // Few clips (a dozen synthesised at start-up): a linear search is quickest.
    std::vector<Converted> converted_;
    int lastChannel_ = -1;
    // Touched only by the audio thread, from LimitMix.
    PeakLimiter limiter_;
};

}  // namespace platform
