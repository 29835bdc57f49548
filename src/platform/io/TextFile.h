#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A whole file from outside the program (saved progress, content, an input script) read into memory,
// with one wording for every reader. The size is checked on the open file before anything is read,
// so a huge file costs no memory; a FIFO or device is refused rather than waited on.
class TextFile {
public:
    enum class Status { Read, Missing, Refused };

    struct Result {
        Status status = Status::Refused;
        // The whole file when Read.
        std::string text;
        // Otherwise what is wrong, to follow the file's name: "no such file", "not a regular file",
        // "too big: 2000000 bytes, the limit is 1048576", "cannot open the file: ...",
        // "cannot read the file: ...".
        std::string problem;
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);

    // "line 3, column 5" for the byte at `offset` of `text`, both counted from 1 (columns in bytes).
    static std::string Position(std::string_view text, std::size_t offset);
};

}  // namespace platform
