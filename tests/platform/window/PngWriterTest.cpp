#include "platform/window/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hoops-png-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngWriterTest, WritesThePixelsTopRowFirst) {
    // 3 x 2, every pixel different, alpha too: a swapped row, channel or stride shows.
    const std::vector<std::uint8_t> rgba{
        255, 0,  0,  255, 0,  255, 0,  200, 0,  0,   255, 100,  // top
        10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 0,    // bottom
    };
    const fs::path path = dir_ / "p.png";
    PngWriter::Write(path, rgba, 3, 2);

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
}

TEST_F(PngWriterTest, ReportsFailuresWithThePath) {
    const std::vector<std::uint8_t> pixel{1, 2, 3, 4};
    const fs::path missing = dir_ / "no-such-folder" / "p.png";
    for (auto [name, path, width, height] : std::vector<std::tuple<const char*, fs::path, int, int>>{
             {"UnwritablePath", missing, 1, 1},
             {"TooFewBytes", dir_ / "small.png", 2, 1},
             {"NoPixels", dir_ / "empty.png", 0, 1},
         }) {
        try {
            PngWriter::Write(path, pixel, width, height);
            ADD_FAILURE() << name << ": written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos)
                << name << ": " << e.what();
        }
        EXPECT_FALSE(fs::exists(path)) << name;
    }
}

}  // namespace
}  // namespace platform
