#pragma once

namespace platform {

class AudioClip;

// Where one-shots go: the recording backend in tests and headless runs, the sound device otherwise.
// Fits a channel mixer: every Play takes a free channel (or the oldest one) with its own volume and
// overlaps whatever is playing; a device backend converts a clip to its own format (a WAV built in
// memory, see WavEncoder) on first use and keeps the result. Clips reaching a backend are never empty.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume in [0, 1], scaled by the master volume on the way out.
    virtual void Play(const AudioClip& clip, float volume) = 0;
    // volume in [0, 1]; 0 silences everything, also what is already playing.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace platform
