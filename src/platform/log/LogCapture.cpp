/*
 * Takes over the process-wide log sink for its lifetime and stores lines without passing them on
 * to the sink it replaced. Captures may nest, but must be destroyed in reverse order, since each
 * puts back the sink it found.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>

namespace platform {

LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    // Copied, because the view may not outlive the call.
    lines_.push_back({level, std::string(text)});
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

bool LogCapture::Mentions(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace platform
