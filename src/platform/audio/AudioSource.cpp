/*
 * Forwards one-shots to the engine's audio system, testing the component's state at the call: a
 * refused one is dropped, not queued.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace platform {

void AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
    if (!isActiveAndEnabled()) return;
    engine().audio().PlayOneShot(clip, volume);
}

}  // namespace platform
