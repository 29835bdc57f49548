/*
 * Checks that a byte buffer has exactly the size its width and height ask for, lets stb encode it
 * as a PNG into the stream of a StagedFile, and commits that file last. Every failure leaves as a
 * std::runtime_error naming the path.
 */
#include "platform/window/PngWriter.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/io/StagedFile.h"

// Static: the encoder stays private to this file even where libstb is linked too. Without its own
// file writer, which checks neither the writes nor the close.
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

namespace {

void WriteTo(void* context, void* data, int size) {
    static_cast<std::ostream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

void PngWriter::Write(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
                      int height) {
    // The signs are checked first, as a negative side would turn huge in the cast; the product is
    // taken in std::size_t so it does not overflow int. A 2 x 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error(fmt::format("{}: {} bytes are not a {} x {} RGBA picture", path.string(),
                                             rgba.size(), width, height));
    }
    const auto fail = [&path](const std::string& problem) {
        return std::runtime_error(
            fmt::format("{}: the PNG file could not be written: {}", path.string(), problem));
    };
    std::optional<StagedFile> file;
    try {
        file.emplace(path);
    } catch (const std::runtime_error& e) {
        throw fail(e.what());
    }
    if (!stbi_write_png_to_func(WriteTo, &file->stream(), width, height, 4, rgba.data(), width * 4)) {
        throw fail("the picture could not be encoded");
    }
    // stb learns nothing from WriteTo about a failed write, which shows only in the stream's
    // state, so success is known only after Commit.
    if (const std::optional<std::string> problem = file->Commit()) throw fail(*problem);
}

}  // namespace platform
