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
    std::uint32_t seed = 1;
};

}  // namespace app
