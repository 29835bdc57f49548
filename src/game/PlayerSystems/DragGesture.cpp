/*
 * Turns a throw power into touch input: Press fixes the start point and the full drag, repeated
 * Step calls move the finger along it, and Release lifts it.
 */
#include "game/PlayerSystems/DragGesture.h"

#include <algorithm>

#include "game/PlayerSystems/UserInput.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"

namespace VALMOR::PlayerSystems {

void DragGesture::Press(platform::TouchInput& touch, const platform::Screen& screen, const UserInput& input,
                        float power) {
    start_ = {0.5f * static_cast<float>(screen.width()), 0.3f * static_cast<float>(screen.height())};
    drag_ = input.DragPixelsTo(power, screen.height());
    moved_ = 0;
    touch.Press(finger_, start_);
}

bool DragGesture::Step(platform::TouchInput& touch) {
    // The count stops at dragFrames_, so extra steps stay at the end. With 4 frames the first step
    // covers 0.25 of the drag.
    moved_ = std::min(moved_ + 1, dragFrames_);
    const float done = static_cast<float>(moved_) / static_cast<float>(dragFrames_);
    touch.MoveTo(finger_, start_ + platform::Vector2(0.0f, drag_ * done));
    return moved_ >= dragFrames_;
}

void DragGesture::HoldAt(platform::TouchInput& touch, const platform::Screen& screen, const UserInput& input,
                         float power) {
    // Leaves drag_ alone, so a later Step would go back to the drag set by Press.
    touch.MoveTo(finger_, start_ + platform::Vector2(0.0f, input.DragPixelsTo(power, screen.height())));
}

void DragGesture::Release(platform::TouchInput& touch) {
    touch.Release(finger_);
}

}  // namespace VALMOR::PlayerSystems
