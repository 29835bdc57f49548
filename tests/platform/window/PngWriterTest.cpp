/*
 * Writes PNG files into a scratch folder and checks them from outside: decoded again with
 * stb_image, by the text of the exception, and by what is left in the folder. The fixture makes
 * the folder before each test and removes it afterwards, so a test may count its entries.
 */
#include "platform/window/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "support/FileSizeLimit.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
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
    // The last argument asks for four channels whatever the file holds, so the decoded buffer has
    // 3 * 2 * 4 = 24 bytes, the size of rgba.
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
    // The four bytes of the one pixel are enough for 1 x 1 only: 2 x 1 needs 8, and 0 x 1 has no
    // pixels at all.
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

// On a full disk the picture that was there stays whole, and nothing is left beside it.
TEST_F(PngWriterTest, AWriteTheDiskRefusesKeepsThePictureThatWasThere) {
    const fs::path path = dir_ / "shot.png";
    { std::ofstream(path, std::ios::binary) << "the old picture"; }
    // Noise hardly compresses, so the PNG of these 16384 bytes stays far above the limit of 1000;
    // a plain picture could shrink below it and be written. The fixed seed gives the same bytes on
    // each run.
    const std::vector<std::uint8_t> noise = [] {
        std::minstd_rand random(7);
        std::vector<std::uint8_t> bytes(64 * 64 * 4);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
        return bytes;
    }();
    try {
        const FileSizeLimit full(1000);
        PngWriter::Write(path, noise, 64, 64);
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find(path.string() + ": the PNG file could not be written: cannot write"),
            std::string::npos)
            << e.what();
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old picture");
    // The one entry is shot.png itself; a leftover partial file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace platform
