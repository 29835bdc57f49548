#pragma once

#include <string>
#include <variant>

#include "app/LaunchOptions.h"

namespace app {

// Parses argv. Either options to run with, or an exit: help and version text go to stdout with
// code 0, bad arguments to stderr with code 2. Numbers are read whole, in plain decimal: "3x", "0x10",
// "nan" and values out of range are bad arguments, never a run that does something else.
class CommandLine {
public:
    struct Exit {
        int code;
        std::string text;
    };
    using Result = std::variant<LaunchOptions, Exit>;

    // Frame counters are ints: 100000 s is 6 million frames, and even a run whose game time stands
    // still (stopped by its real-time cap of 100 times the game time) stays well below 2^31 frames.
    static constexpr double kMaxSeconds = 100000;
    // Level numbers are ints that the game adds to; a million levels is more than anyone plays.
    static constexpr int kMaxStartLevel = 1000000;
    // A --levels run without --seconds may take this much game time a level, on average: the bot
    // takes 20 to 60 s, a level nobody plays never ends.
    static constexpr double kMaxSecondsPerLevel = 600;
    // At the bot's pace (about 3,000 frames a level) a run of this many levels stays far below the
    // 2^31 frames the engine counts; a million would not.
    static constexpr int kMaxLevels = 100000;
    // A window side in pixels: from a small desktop window to an 8K screen.
    static constexpr int kMinWindowSide = 200;
    static constexpr int kMaxWindowSide = 8192;

    static Result Parse(int argc, const char* const* argv);
};

}  // namespace app
