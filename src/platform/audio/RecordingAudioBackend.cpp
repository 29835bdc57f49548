/*
 * Each play is stored with its own copies of the clock values, so later frames leave its stamps
 * unchanged.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/engine/Time.h"

namespace platform {

void RecordingAudioBackend::Play(const AudioClip& clip, float volume) {
    plays_.push_back({clip, volume, time_->frameCount, time_->unscaledTime});
}

}  // namespace platform
