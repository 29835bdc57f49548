/*
 * Starts a touch and steps it from frame to frame.
 */
#include "platform/input/Finger.h"

namespace platform {

void Finger::Begin(int id, Vector2 position, double now) {
    id_ = id;
    position_ = previous_ = start_ = position;
    downTime_ = now;
    age_ = 0.0f;
    touching_ = true;
}

void Finger::BeginFrame(double now) {
    // Levels the two positions, so ScreenDelta() is zero until the next MoveTo.
    previous_ = position_;
    age_ = static_cast<float>(now - downTime_);
}

}  // namespace platform
