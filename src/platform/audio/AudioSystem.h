#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioClip;
struct Time;

// The engine's sound output (Engine::audio()). Components play through an AudioSource, which
// decides whether they may; this forwards to the backend. Starts with a RecordingAudioBackend, so a
// headless run needs no setup; the desktop program installs the device backend.
class AudioSystem {
public:
    // `time` stamps what the default recording backend keeps; it must outlive the system.
    explicit AudioSystem(const Time& time);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // volume is clamped to [0, 1] (a value that is not a number counts as 0). An empty clip plays
    // nothing and logs a warning.
    void PlayOneShot(const AudioClip& clip, float volume);

    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Takes the backend and gives it the current master volume; null goes back to recording.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

private:
    const Time* time_;
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1.0f;
};

}  // namespace platform
