#pragma once

#include <cstddef>

#include "platform/input/InputQueue.h"
#include "platform/input/InputScript.h"

namespace platform {

// Replays a checked input script, one frame per call: the script's frame 0 is the first Feed.
class InputScriptPlayer {
public:
    InputScriptPlayer() = default;
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Queues the events of the current frame, then moves on to the next frame.
    void Feed(InputQueue& queue);

private:
    InputScript script_;
    std::size_t next_ = 0;
    int frame_ = 0;
};

}  // namespace platform
