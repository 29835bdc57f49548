/*
 * Puts the text in a string stream and lets InputScript::Parse read it under the given source
 * name.
 */
#include "platform/input/ScriptFromText.h"

#include <sstream>

namespace platform {

InputScript ScriptFromText(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    return InputScript::Parse(in, source);
}

}  // namespace platform
