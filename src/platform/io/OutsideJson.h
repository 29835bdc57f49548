#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Guards for JSON read from outside (saved progress, content, input scripts) around nlohmann's parser.
class OutsideJson {
public:
    // No file of ours nests past a handful of levels.
    static constexpr int kMaxDepth = 64;
    // Parser messages quote the token they stopped at, which can be as long as the file.
    static constexpr std::size_t kMaxMessageBytes = 200;

    struct Fault {
        // Of the offending byte: the NUL, or the bracket one level too deep.
        std::size_t offset = 0;
        // "a NUL byte", "nesting deeper than 64 levels".
        std::string what;
    };

    // What the parser must not be given, checked before parsing: a NUL byte, where the parser stops
    // reading and silently drops the rest, and nesting deeper than kMaxDepth, which costs memory for
    // every level and makes printing the value recurse once per level. Brackets inside strings do not
    // count. nullopt when the text is fine (it may still be invalid JSON).
    static std::optional<Fault> Precheck(std::string_view text);
    // "a NUL byte at line 1, column 8".
    static std::string Describe(std::string_view text, const Fault& fault);
    // A parser exception's what() without its "[json.exception.parse_error.101] " prefix, cut to
    // kMaxMessageBytes.
    static std::string ParseErrorText(std::string_view what);
};

}  // namespace platform
