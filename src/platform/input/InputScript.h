#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

// Recorded input: JSON lines, one event each, applied at a frame index counted from the first input
// stage of the replay (frame 0):
//   {"frame":12,"finger":0,"type":"down","x":540,"y":600}   also "move"; "up" with x and y optional
//   {"frame":30,"type":"key_down","key":"G"}                also "key_up"
// Positions are screen pixels, origin bottom-left, y up. Blank lines are skipped.
//
// The whole script is checked when it is read: every line a JSON object with exactly the fields of
// its type, frames never going backwards, a finger going down only while up and moving or going up
// only while down, a key going down only while up and up only while down, no NUL byte, no nesting past
// a few levels. Anything else throws InputScriptError naming the file, the line and the problem, so no
// part of a bad script is replayed.
class InputScript {
public:
    // A recording of an hour of one finger moving every frame is about 15 MB.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    struct Entry {
        int frame = 0;
        InputEvent event;
    };

    InputScript() = default;

    static InputScript Load(const std::filesystem::path& file);
    // `source` names the input in error reports.
    static InputScript Parse(std::istream& in, const std::string& source);

    // In file order, frames non-decreasing.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static InputScript FromText(std::string_view text, const std::string& source);

    std::vector<Entry> entries_;
};

}  // namespace platform
