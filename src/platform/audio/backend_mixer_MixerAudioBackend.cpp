/*
 * Opens SDL_mixer, turns clips into mixer chunks on demand and plays them on its channels. Open
 * does the fallible device work and returns either a working backend or an error text; the
 * destructor undoes that work. Play goes through ChunkFor, which caches results in converted_,
 * while the audio thread separately runs LimitMix over each mixed buffer.
 */
#include "platform/audio/backend_mixer_MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/audio/WavEncoder.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// 0.5 gives 64 of 128. The clamp also keeps negatives out, which SDL_mixer's volume calls take as
// a query that changes nothing.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Copies of a clip share their samples; the samples' address tells clips apart.
const void* Identity(const AudioClip& clip) {
    return clip.isFloat() ? static_cast<const void*>(clip.floatSamples().data())
                          : static_cast<const void*>(clip.int16Samples().data());
}

}  // namespace

std::variant<std::unique_ptr<MixerAudioBackend>, std::string> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("no audio: {}", SDL_GetError());
    // SDL's audio may start without a device; only opening the mixer tells.
    // The format is kept as asked (SDL converts for the device); rate and channels may change.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_F32SYS, 2, 512) != 0) {
        // The text is copied before the subsystem is shut down, since that call may change the
        // stored error.
        std::string error = fmt::format("no sound device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_F32SYS) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fmt::format("the sound device did not open in 32-bit float (format 0x{:x})", format);
    }
    Mix_AllocateChannels(kChannels);
    // The mixer's master volume outlives its device: start from full, whatever an earlier backend left.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    // The limiter is built from the queried rate and channel count, because the device may have
    // opened with others than were asked for.
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(frequency, channels));
    // The hook gets the heap object's address, which stays the same when the unique_ptr is moved
    // to the caller.
    Mix_SetPostMix(&MixerAudioBackend::LimitMix, backend.get());
    return backend;
}

MixerAudioBackend::MixerAudioBackend(int frequency, int channels)
    : limiter_(PeakLimiter::ForMix(channels, frequency)) {}

void MixerAudioBackend::LimitMix(void* backend, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<MixerAudioBackend*>(backend);
    // The cast to float relies on Open refusing other formats. The size arrives in bytes: 4096 of
    // them are 1024 floats, all channels counted.
    self->limiter_.Process(
        {reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop first, because they may still be reading the chunks freed below; the chunks go
    // before the mixer that made them closes.
    Mix_HaltChannel(-1);
    // SDL_mixer keeps its hook after the device closes; it must not outlive this backend.
    Mix_SetPostMix(nullptr, nullptr);
    for (const Converted& entry : converted_) {
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    const void* identity = Identity(clip);
    const auto found = std::find_if(converted_.begin(), converted_.end(),
                                    [&](const Converted& entry) { return Identity(entry.clip) == identity; });
    if (found != converted_.end()) return found->chunk;
    const std::vector<std::uint8_t> wav = WavEncoder::Encode(clip);
    // The final 1 has SDL_mixer free the RWops. The chunk holds its own converted samples, so
    // `wav` may go when this function returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warning(fmt::format("audio: clip '{}' could not be converted: {}; it stays silent", clip.name(),
                                 Mix_GetError()));
    }
    // The entry is stored even with a null chunk, so a later play of the clip ends at the lookup
    // instead of converting again.
    converted_.push_back({clip, chunk});
    return chunk;
}

void MixerAudioBackend::Play(const AudioClip& clip, float volume) {
    // Reset first, so that each early return below leaves -1 rather than the channel of an earlier
    // play.
    lastChannel_ = -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    // A channel keeps its volume from one sound to the next, so it is set for each play, before
    // the sound starts. The 0 below means no repeats.
    Mix_Volume(channel, MixerVolume(volume));
    lastChannel_ = Mix_PlayChannel(channel, chunk, 0);
    if (lastChannel_ < 0) {
        Log::Warning(fmt::format("audio: clip '{}' did not play: {}", clip.name(), Mix_GetError()));
    }
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
}

}  // namespace platform
