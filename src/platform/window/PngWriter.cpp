#include "platform/window/PngWriter.h"

#include <stdexcept>

#include <fmt/format.h>

// Static: the encoder stays private to this file even where libstb is linked too.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

void PngWriter::Write(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
                      int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error(fmt::format("{}: {} bytes are not a {} x {} RGBA picture", path.string(),
                                             rgba.size(), width, height));
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error(fmt::format("{}: the PNG file could not be written", path.string()));
    }
}

}  // namespace platform
