#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/Program.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;

// A prefs.json of exactly the size its reader accepts: loads, but any addition would be too big.
std::string FullPrefs() {
    const std::string frame = R"({"ints":{"Coins":250},"strings":{"Padding":""}})";
    std::string text = frame;
    text.insert(text.size() - 3, platform::PrefsStore::kMaxFileBytes - frame.size(), 'x');
    return text;
}

// A headless run of the fixture content on a data folder made bad in one way.
struct BadRunCase {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
    std::function<void(LaunchOptions&)> options;  // on top of a bot playing one level
    int code;
    LogLevel level;
    std::string message;  // in exactly one line at `level`; "DATA" stands for the data folder
    // Checks the data folder after the run; the files `prepare` made are compared byte for byte
    // before that, unless the case says they change.
    std::function<void(const fs::path& data)> check;
    bool keepsFiles = true;
};

void PrintTo(const BadRunCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The regular files under `root` (or `root` itself) with their bytes.
std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (fs::is_regular_file(root)) files[root.filename().string()] = support::ReadText(root);
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = support::ReadText(entry.path());
    }
    return files;
}

class ProgramBadRunTest : public ::testing::TestWithParam<BadRunCase> {};

TEST_P(ProgramBadRunTest, EndsAsItsRowSaysWithTheSavedDataIntact) {
    const BadRunCase& c = GetParam();
    platform::ScratchDirectory dir;
    const fs::path data = dir / "data";
    c.prepare(data);
    const auto before = Files(data);

    LaunchOptions options;
    options.headless = true;
    options.autoplay = 1.0;
    options.levels = 1;
    options.dataDir = data;
    options.contentDir = scenarios::FixtureContent::Directory();
    c.options(options);
    platform::LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Program::Run(options, {}, out, err), c.code) << err.str();

    const std::string message = Replace(c.message, "DATA", data.string());
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
        return line.level == c.level && line.text.find(message) != std::string::npos;
    });
    EXPECT_EQ(lines, 1) << message;
    if (c.keepsFiles) {
        EXPECT_EQ(Files(data), before);
    }
    if (c.check) c.check(data);
}

void Nothing(LaunchOptions&) {}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramBadRunTest,
    ::testing::Values(
        // A FIFO nobody reads would stop the game once 64 KiB of calls are in it.
        BadRunCase{"AnalyticsJournalIsAFifo",
                   [](const fs::path& data) {
                       fs::create_directories(data);
                       ASSERT_EQ(::mkfifo((data / "analytics.jsonl").c_str(), 0600), 0);
                   },
                   Nothing, 0, LogLevel::Warning,
                   "the SDK journal DATA/analytics.jsonl is not a regular file; SDK calls are only logged",
                   [](const fs::path& data) {
                       EXPECT_TRUE(fs::is_fifo(data / "analytics.jsonl"));
                       EXPECT_GT(platform::PrefsStore(data / "prefs.json").GetInt("Coins"), 0)
                           << "play went on";
                   },
                   false},
        // Play goes on; the end says once that nothing was kept.
        BadRunCase{"DataFolderIsAFile",
                   [](const fs::path& data) { std::ofstream(data) << "not a folder"; },
                   Nothing,
                   1,
                   LogLevel::Error,
                   "the run's progress is not saved: DATA/prefs.json could not be written (cannot create the "
                   "directory DATA: ",
                   {}},
        // One byte more and the next start would refuse the file, and the progress with it.
        BadRunCase{
            "PrefsOfExactlyTheLargestSize",
            [](const fs::path& data) {
                fs::create_directories(data);
                std::ofstream(data / "prefs.json", std::ios::binary) << FullPrefs();
            },
            Nothing, 1, LogLevel::Error,
            "the run's progress is not saved: DATA/prefs.json could not be written (the file would be ",
            [](const fs::path& data) {
                EXPECT_EQ(support::ReadText(data / "prefs.json"), FullPrefs());
                EXPECT_EQ(platform::PrefsStore(data / "prefs.json").GetInt("Coins"), 250)
                    << "the next start loads it";
            },
            false},
        // The balance stops at the top instead of saving a debt.
        BadRunCase{"CoinsAtTheTop",
                   [](const fs::path& data) {
                       fs::create_directories(data);
                       std::ofstream(data / "prefs.json") << R"({"ints":{"Coins":2147483647},"strings":{}})";
                   },
                   Nothing, 0, LogLevel::Info, "Coins: 2147483647. LastPassedLevel: .",
                   [](const fs::path& data) {
                       EXPECT_EQ(platform::PrefsStore(data / "prefs.json").GetInt("Coins"), 2147483647);
                   },
                   false},
        // Nobody plays: the run gives up after the game time of the levels it was asked for.
        BadRunCase{"LevelsNobodyPlays",
                   [](const fs::path& data) { fs::create_directories(data); },
                   [](LaunchOptions& options) {
                       options.autoplay.reset();
                       options.levels = 2;
                   },
                   1,
                   LogLevel::Error,
                   "--levels 2: only 0 levels ended in 1200 s of game time",
                   {},
                   false}),
    [](const ::testing::TestParamInfo<BadRunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
