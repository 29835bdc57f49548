#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

// The whole journal file as written (empty if it does not exist).
inline std::string JournalText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform
