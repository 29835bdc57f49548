#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// On the rendering camera's object: a short, decaying shake of the drawn view, a punch for a moment
// worth feeling. Only the picture moves: the camera's transform, and so everything the game works out
// from it, stays where the brain put it, and a run that draws nothing (headless, tests) is untouched.
// Counted in real time, so slow motion does not drag it out.
class CameraShake final : public Component {
public:
    // Metres the view moves at most for a kick of strength 1, and how long a kick lasts.
    float amplitude = 0.09f;
    float seconds = 0.28f;
    // Swings a second.
    float frequency = 26.0f;

    // strength 0..1; a kick stronger than what is left of the running one replaces it.
    void Kick(float strength);
    // Where the view is moved now, metres, in the camera's right (x) and up (y); zero when still.
    Vector2 Offset() const;

private:
    float Left() const;

    double kickedAt_ = -1.0;
    float strength_ = 0.0f;
};

}  // namespace platform
