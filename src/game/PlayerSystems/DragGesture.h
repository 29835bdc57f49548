#pragma once

#include "platform/math/Math.h"

namespace platform {
class Screen;
class TouchInput;
}  // namespace platform

namespace VALMOR::PlayerSystems {

class UserInput;

// A throw by finger as a player makes it: down at the aiming spot (the middle of the screen, 30% of
// its height up), up the screen over a few frames by the drag that sets a power, then held there
// until let go. Driven a frame at a time by whoever plays (the bot, a staged recording).
class DragGesture {
public:
    DragGesture(int finger, int dragFrames) : finger_(finger), dragFrames_(dragFrames) {}

    // The finger goes down; the drag to come is the one that sets `power`.
    void Press(platform::TouchInput& touch, const platform::Screen& screen, const UserInput& input,
               float power);
    // One frame's move along the drag; true once the finger is at its end.
    bool Step(platform::TouchInput& touch);
    // The held finger moved to the drag for `power` instead.
    void HoldAt(platform::TouchInput& touch, const platform::Screen& screen, const UserInput& input,
                float power);
    void Release(platform::TouchInput& touch);

private:
    int finger_;
    int dragFrames_;
    int moved_ = 0;
    platform::Vector2 start_{0.0f};
    float drag_ = 0.0f;
};

}  // namespace VALMOR::PlayerSystems
