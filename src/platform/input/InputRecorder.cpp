/*
 * Writes input events as one JSON object per line, stamped with a frame counter. RecordFrame has
 * to be called for frames without events too, since each call advances the counter by one.
 */
#include "platform/input/InputRecorder.h"

#include <iterator>

namespace platform {

void InputRecorder::RecordFrame(std::span<const InputEvent> events) {
    for (const InputEvent& event : events) Write(event);
    // Quiet frames write nothing and so skip the flush.
    if (!events.empty()) out_->flush();
    ++frame_;
}

void InputRecorder::Write(const InputEvent& event) {
    line_.clear();
    auto out = std::back_inserter(line_);
    const std::string_view type = InputEventTypeName(event.type);
    if (event.IsFinger()) {
        // Floats print in their shortest form that reads back to the same value.
        fmt::format_to(out, R"({{"frame":{},"finger":{},"type":"{}")", frame_, event.finger, type);
        // An up without a position leaves out both coordinates, as in
        // {"frame":3,"finger":0,"type":"up"}.
        if (event.hasPosition) fmt::format_to(out, R"(,"x":{},"y":{})", event.position.x, event.position.y);
        fmt::format_to(out, "}}\n");
    } else {
        fmt::format_to(out,
                       R"({{"frame":{},"type":"{}","key":"{}"}})"
                       "\n",
                       frame_, type, KeyName(event.key));
    }
    out_->write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace platform
