#pragma once

#include "platform/scene/Component.h"

namespace platform {

// A particle effect: a burst or a stream that plays for `duration` seconds of game time, or until
// Stop when it loops. The render backend draws it from the play state; code only plays and stops it.
class ParticleSystem final : public Component {
public:
    // Seconds of one play.
    float duration = 1.0f;
    bool loop = false;
    // Plays each time it is enabled (its object activated).
    bool playOnAwake = false;
    // Destroys its object once a play that does not loop has ended: an effect spawned on its own.
    bool destroyWhenDone = false;

    // Starts from the beginning, also while already playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the current play; 0 when not playing.
    float playTime() const;
    // Plays begun since creation.
    int playCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    double startedAt_ = 0.0;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace platform
