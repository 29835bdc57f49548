#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/BotRun.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

// The bot plays `levels` levels of the shipped game on the save in `data`; the summary it prints.
nlohmann::json PlayLevels(const std::filesystem::path& data, int levels) {
    return support::PlayBot({.dataDir = data, .levels = levels});
}

int SavedCoins(const std::filesystem::path& data) {
    std::ifstream in(data / "prefs.json");
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}))["ints"]["Coins"]
        .get<int>();
}

TEST(SummaryCoinsTest, TheSummaryCountsWhatEachRunBankedIntoTheSave) {
    platform::ScratchDirectory dir;
    const int first = PlayLevels(dir.Path(), 2)["coins"].get<int>();
    EXPECT_GT(first, 0);
    EXPECT_EQ(first % 25, 0) << "coins come in contacts of 25 and clean shots of 200";
    EXPECT_EQ(SavedCoins(dir.Path()), first);
    // A second run on the same save: its own coins, on top of the first run's.
    const int second = PlayLevels(dir.Path(), 1)["coins"].get<int>();
    EXPECT_GT(second, 0);
    EXPECT_EQ(SavedCoins(dir.Path()), first + second);
}

}  // namespace
}  // namespace app
