/*
 * Feeds the queue a script's events frame by frame; matching frames by equality relies on the
 * entries being in frame order.
 */
#include "platform/input/InputScriptPlayer.h"

namespace platform {

void InputScriptPlayer::Feed(InputQueue& queue) {
    const auto& entries = script_.entries();
    for (; next_ < entries.size() && entries[next_].frame == frame_; ++next_)
        queue.Push(entries[next_].event);
    ++frame_;
}

}  // namespace platform
