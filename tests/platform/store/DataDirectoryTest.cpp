/*
 * Checks how the folder for saved data is chosen and created. A directory from the command line
 * comes first, then the game's folder under an absolute XDG_DATA_HOME, then the one under HOME,
 * and last the current directory. Resolve gives back a path in each case tested, even when it
 * could not make the directory, so the log is where a problem shows.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "support/EnvironmentScope.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool LoggedAt(const LogCapture& log, LogLevel level) {
    for (const auto& line : log.Lines()) {
        if (line.level == level) return true;
    }
    return false;
}

class DataDirectoryTest : public ::testing::Test {
protected:
    support::EnvironmentScope env;
    ScratchDirectory dir;
    LogCapture log;
};

TEST_F(DataDirectoryTest, CommandLineDirectoryIsCreatedAndWins) {
    env.Set("XDG_DATA_HOME", (dir / "xdg").string());
    const fs::path given = dir / "a" / "b";

    EXPECT_EQ(DataDirectory::Resolve(given), given);
    EXPECT_TRUE(fs::is_directory(given));
    // The folder that was not chosen must not be created as a side effect.
    EXPECT_FALSE(fs::exists(dir / "xdg"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataDirectoryTest, CommandLineDirectoryThatCannotBeMadeIsReported) {
    std::ofstream(dir / "blocker") << "x";
    const fs::path given = dir / "blocker" / "data";

    // The path asked for is returned although it cannot be made; no other folder is quietly used
    // in its place.
    EXPECT_EQ(DataDirectory::Resolve(given), given);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(given.string()), std::string::npos) << log.Lines()[0].text;
}

TEST_F(DataDirectoryTest, DefaultIsTheGamesFolderUnderXdgDataHome) {
    env.Set("XDG_DATA_HOME", (dir / "xdg").string());

    const fs::path resolved = DataDirectory::Resolve(std::nullopt);
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "Hoops" / "Hoops"));
    // Compares the directories on disk, so a different spelling of the same path, such as one
    // ending in a slash, is accepted.
    EXPECT_TRUE(fs::equivalent(resolved, dir / "xdg" / "Hoops" / "Hoops")) << resolved;
    EXPECT_EQ(resolved / "prefs.json", dir / "xdg" / "Hoops" / "Hoops" / "prefs.json");
    EXPECT_TRUE(log.Lines().empty());
}

// Such a value is not a folder to keep data in: today's root would get /Hoops/Hoops.
TEST_F(DataDirectoryTest, AnEmptyOrRelativeXdgDataHomeIsIgnoredForTheHomeFolder) {
    for (const char* value : {"", "relative/xdg"}) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=\"") + value + "\"");
        env.Set("XDG_DATA_HOME", std::string(value));
        env.Set("HOME", (dir / "home").string());

        // Nothing exists below the scratch directory yet, so the whole chain from home down to the
        // inner Hoops has to be created.
        const fs::path resolved = DataDirectory::Resolve(std::nullopt);
        EXPECT_EQ(resolved, dir / "home" / ".local" / "share" / "Hoops" / "Hoops");
        EXPECT_TRUE(fs::is_directory(resolved));
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), value) << "the environment is left as it was";
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataDirectoryTest, WithoutAPreferencePathItFallsBackToTheCurrentDirectory) {
    std::ofstream(dir / "blocker") << "x";
    // In the second case the variable is absolute but its folder cannot be made. HOME is set
    // there, yet the result is still the current directory: HOME stands in for an empty or
    // relative value, not for a failed one.
    const struct {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
    } cases[] = {
        {"no XDG_DATA_HOME and no HOME", std::nullopt, std::nullopt},
        {"XDG_DATA_HOME under a regular file", (dir / "blocker" / "xdg").string(), "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Its own capture, so the warning of the first case cannot satisfy the second.
        LogCapture caseLog;
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", c.home);

        EXPECT_TRUE(fs::equivalent(DataDirectory::Resolve(std::nullopt), fs::current_path()));
        EXPECT_TRUE(LoggedAt(caseLog, LogLevel::Warning));
    }
}

}  // namespace
}  // namespace platform
