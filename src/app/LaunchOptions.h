#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    std::optional<double> seconds;  // stop after this much game time
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::uint32_t seed = 1;
    // One-based debug start level; the game takes a value below 1 as 1, with a warning.
    std::optional<int> startLevel;
    // Replay recorded input / record the input the frames receive (JSON lines).
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> recordScript;
    // Check the content, print the report and exit.
    bool validate = false;
};

}  // namespace app
