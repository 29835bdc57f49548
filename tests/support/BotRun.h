#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace support {

// `hoops --headless --autoplay=SKILL --levels N --summary` as the program runs it.
struct BotRun {
    std::filesystem::path dataDir;
    int levels = 1;
    double skill = 1.0;
    std::uint32_t seed = 1;
    std::optional<int> startLevel{};
    // The shipped content when not given.
    std::optional<std::filesystem::path> contentDir{};
};

// Plays the run, expects it to end well (exit 0) and returns the summary it printed.
nlohmann::json PlayBot(const BotRun& run);

}  // namespace support
