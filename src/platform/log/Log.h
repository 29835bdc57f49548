#pragma once

#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };
// "info", "warning" or "error": how a line of the level starts.
const char* LogLevelName(LogLevel level);

// Receives every log line; the default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Plain text lines at three levels. One process-wide sink: logging is the one service every layer
// may reach without injection.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns the previous sink; nullptr restores the stderr sink.
    static LogSink* SetSink(LogSink* sink);
    // Lines below this level are not written to stderr (captures still see everything).
    static void SetStderrLevel(LogLevel level);
};

}  // namespace platform
