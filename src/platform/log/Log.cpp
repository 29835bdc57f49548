/*
 * Passes each line to one process-wide sink, or to a stderr sink while none is set. The level
 * filter belongs to the stderr sink alone.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace platform {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        if (level < minimum) return;
        // The precision bounds the print, because a string_view need not end in a null.
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    LogLevel minimum = LogLevel::Info;
};

// Built on first use, so logging works even during static initialisation.
StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

// Not owned: a sink must stay alive until it is replaced.
LogSink* g_sink = nullptr;

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogSink* sink = g_sink ? g_sink : &DefaultSink();
    sink->Write(level, text);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

void Log::SetStderrLevel(LogLevel level) {
    DefaultSink().minimum = level;
}

}  // namespace platform
