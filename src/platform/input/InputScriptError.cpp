/*
 * Builds the one-line message of a script error and keeps its parts for callers.
 */
#include "platform/input/InputScriptError.h"

#include <fmt/format.h>

namespace platform {

namespace {
std::string Describe(const std::string& file, int line, const std::string& problem) {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, problem) : fmt::format("{}: {}", file, problem);
}
}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved
// from.
InputScriptError::InputScriptError(std::string file, int line, std::string problem)
    : std::runtime_error(Describe(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}

}  // namespace platform
