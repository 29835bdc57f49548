#pragma once

#include <ostream>
#include <span>

#include <fmt/format.h>

#include "platform/input/InputEvent.h"

namespace platform {

// Writes the input the frames received as an input script (see InputScript), one frame per call:
// the first RecordFrame is frame 0. Only events that changed the input state reach it, so what it
// writes always passes the script's checks. The stream is the caller's, flushed after each frame
// with events; the caller checks it for write errors.
class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out) : out_(&out) {}

    void RecordFrame(std::span<const InputEvent> events);

private:
    void Write(const InputEvent& event);

    std::ostream* out_;
    fmt::memory_buffer line_;  // reused, so recording does not allocate per event
    int frame_ = 0;
};

}  // namespace platform
