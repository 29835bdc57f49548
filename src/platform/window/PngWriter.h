#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Writes pictures as PNG files.
class PngWriter {
public:
    // `rgba` holds width x height pixels, top row first, 4 bytes each. The file is written beside
    // `path` and renamed over it once complete (see StagedFile): a failed write leaves what was at
    // `path` as it was. Throws std::runtime_error naming the path and the problem when the size does
    // not match, `path` is not a regular file, or a write, the flush, the close or the rename fails.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
                      int height);
};

}  // namespace platform
