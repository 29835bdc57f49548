#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Writes pictures as PNG files.
class PngWriter {
public:
    // `rgba` holds width x height pixels, top row first, 4 bytes each. Throws std::runtime_error
    // naming the path when the size does not match or the file cannot be written.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
                      int height);
};

}  // namespace platform
