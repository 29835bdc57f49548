#pragma once

#include "platform/scene/Component.h"

namespace platform {

class AudioClip;

// Plays one-shot clips through the engine's audio system. While the component is disabled (or its
// object inactive) it plays nothing: that is how the game's sound switch silences everything.
class AudioSource final : public Component {
public:
    // Overlaps whatever this source already plays; volume in [0, 1].
    void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
};

}  // namespace platform
