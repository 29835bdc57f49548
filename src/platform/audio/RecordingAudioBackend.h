#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace platform {

struct Time;

// Keeps every play instead of sounding it, stamped with the engine's frame and real time.
// The record grows for the whole run (a few dozen bytes a play); Clear() empties it.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        AudioClip clip;
        float volume;
        int frame;        // Time::frameCount at the play
        double realTime;  // Time::unscaledTime at the play
    };

    // `time` must outlive the backend.
    explicit RecordingAudioBackend(const Time& time) : time_(&time) {}

    void Play(const AudioClip& clip, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    float masterVolume() const { return masterVolume_; }
    void Clear() { plays_.clear(); }

private:
    const Time* time_;
    std::vector<PlayRecord> plays_;
    float masterVolume_ = 1.0f;
};

}  // namespace platform
