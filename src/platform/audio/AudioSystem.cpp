/*
 * Filters and clamps what callers pass before it reaches the backend, and keeps the master volume
 * itself so that the setting survives a change of backend. A backend is in place from construction
 * on, and replacing it never leaves null, so the other methods use it unchecked.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
// Also maps NaN to 0: every comparison with NaN is false.
float ClampVolume(float volume) {
    // 1.5 becomes 1 and -0.2 becomes 0.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
}  // namespace

AudioSystem::AudioSystem(const Time& time)
    : time_(&time), backend_(std::make_unique<RecordingAudioBackend>(time)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
    if (clip.empty()) {
        Log::Warning(fmt::format("audio: clip '{}' has no samples; nothing played", clip.name()));
        return;
    }
    backend_->Play(clip, ClampVolume(volume));
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = ClampVolume(volume);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>(*time_);
    // The new backend has not seen earlier volume calls.
    backend_->SetMasterVolume(masterVolume_);
}

}  // namespace platform
