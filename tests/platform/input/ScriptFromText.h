#pragma once

#include <string>

#include "platform/input/InputScript.h"

namespace platform {

// Parses an input script held in a string, reported as `source` in errors.
InputScript ScriptFromText(const std::string& text, const std::string& source = "test.jsonl");

}  // namespace platform
