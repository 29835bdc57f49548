#pragma once

#include <string>
#include <variant>

#include "app/LaunchOptions.h"

namespace app {

// Parses argv. Either options to run with, or an exit: help and version text go to stdout with
// code 0, bad arguments to stderr with code 2.
class CommandLine {
public:
    struct Exit {
        int code;
        std::string text;
    };
    using Result = std::variant<LaunchOptions, Exit>;

    static Result Parse(int argc, const char* const* argv);
};

}  // namespace app
