/*
 * Guards both sides of a JSON parse: Precheck scans the text beforehand, and ParseErrorText trims
 * the parser's message afterwards. The scan is a single loop without recursion, so deep nesting
 * costs it nothing extra.
 */
#include "platform/io/OutsideJson.h"

#include <fmt/format.h>

#include "platform/io/TextFile.h"

namespace platform {

std::optional<OutsideJson::Fault> OutsideJson::Precheck(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') return Fault{i, "a NUL byte"};
        if (inString) {
            // The byte after a backslash is passed over, so an escaped quote does not end the
            // string and brackets after it still count as text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return Fault{i, fmt::format("nesting deeper than {} levels", kMaxDepth)};
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string OutsideJson::Describe(std::string_view text, const Fault& fault) {
    return fmt::format("{} at {}", fault.what, TextFile::Position(text, fault.offset));
}

std::string OutsideJson::ParseErrorText(std::string_view what) {
    if (const auto end = what.find("] ");
        what.starts_with("[json.exception.") && end != std::string_view::npos) {
        what.remove_prefix(end + 2);
    }
    if (what.size() <= kMaxMessageBytes) return std::string(what);
    return fmt::format("{}...", what.substr(0, kMaxMessageBytes));
}

}  // namespace platform
