#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

// Records every line while alive, for tests; restores the previous sink when it goes.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    // Some line at this level has `fragment` somewhere in it.
    bool Mentions(LogLevel level, std::string_view fragment) const;
    // How many lines equal `text` exactly.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    LogSink* previous_;
    std::vector<Line> lines_;
};

}  // namespace platform
