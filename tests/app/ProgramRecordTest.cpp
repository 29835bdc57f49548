/*
 * Runs the program in-process against a scratch folder of real files and checks what it does with
 * the path it is told to write. The refusal tests take a snapshot of the folder, run, and compare
 * the exit code, the message and a second snapshot, so a file changed, added or removed on the way
 * to a refusal fails them. The success tests play a short script headless and read the record
 * back. The folder is built anew for each test, so a test may overwrite the script or add links
 * before it runs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "app/LaunchOptions.h"
#include "app/Program.h"
#include "platform/log/LogCapture.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A good run's record is compared with this text byte for byte, so the key order, the spacing and
// the newline after the last event all matter. The last event is on frame 9, so a run has to reach
// that frame for the record to match.
constexpr const char* kScript =
    "{\"frame\":2,\"finger\":0,\"type\":\"down\",\"x\":540,\"y\":600}\n"
    "{\"frame\":5,\"finger\":0,\"type\":\"move\",\"x\":540,\"y\":500}\n"
    "{\"frame\":9,\"finger\":0,\"type\":\"up\"}\n";

// A world of files a headless run is given: the fixture content, a data directory with saved progress
// (its analytics journal not written yet), an input script, and links into all of them.
class ProgramRecordTest : public ::testing::Test {
protected:
    ProgramRecordTest() {
        fs::copy(scenarios::FixtureContent::Directory(), dir / "content", fs::copy_options::recursive);
        fs::create_directories(dir / "data");
        support::WriteText(dir / "data" / "prefs.json",
                           R"({"ints":{"Coins":250,"LastLevelPassed":0},"strings":{}})");
        support::WriteText(dir / "data" / "prefs.json.bad", "an old save that could not be read");
        support::WriteText(dir / "input.jsonl", kScript);
        fs::create_directories(dir / "out");
        // These two reach the data folder by following a link, which the text of the path does not
        // show.
        fs::create_symlink(dir / "data" / "prefs.json", dir / "prefs-link.json");
        fs::create_directory_symlink(dir / "data", dir / "data-link");
        fs::create_directory_symlink(dir / "content", dir / "content-link");
        // A hard link has no target to follow: it is a second name for the same file, so only the
        // identity of the file, not a resolved path, can tell that it is the save. Its target has
        // to exist first, which is why the links come after the writes.
        fs::create_hard_link(dir / "data" / "prefs.json", dir / "prefs-hard-link.json");
        fs::create_hard_link(dir / "data" / "prefs.json.bad", dir / "bad-hard-link.json");
    }

    LaunchOptions Options(const fs::path& record) const {
        LaunchOptions options;
        options.headless = true;
        // Long enough for the script's last event to be received, as the good runs below rely on.
        options.seconds = 0.5;
        options.dataDir = dir / "data";
        options.contentDir = dir / "content";
        options.inputScript = dir / "input.jsonl";
        options.recordScript = record;
        return options;
    }
    // A windowed run for a screenshot: refused before the window would open.
    LaunchOptions ScreenshotOptions(const fs::path& screenshot) const {
        LaunchOptions options;
        options.dataDir = dir / "data";
        options.contentDir = dir / "content";
        options.inputScript = dir / "input.jsonl";
        options.screenshot = screenshot;
        options.screenshotAt = 1.0;
        return options;
    }

    // Returns the exit code and keeps stderr in `errors`, where each call replaces the text of the
    // one before.
    int Run(const LaunchOptions& options) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = Program::Run(options, {}, out, err);
        errors = err.str();
        return code;
    }

    // Every file and link under the scratch folder with its bytes or where it points.
    std::map<std::string, std::string> Files() const {
        // Keyed by relative path, so two snapshots compare equal whatever order the folders are
        // walked in.
        std::map<std::string, std::string> files;
        // The walk does not go into linked folders by default, so data-link and content-link are
        // recorded as links and the files behind them are not listed again.
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
            const std::string name = fs::relative(entry.path(), dir.Path()).string();
            // The link test has to come first, because is_regular_file follows links:
            // prefs-link.json would be read as a plain file, and replacing the link by a copy of
            // its target would go unnoticed.
            if (entry.is_symlink()) {
                files[name] = "-> " + fs::read_symlink(entry.path()).string();
            } else if (entry.is_regular_file()) {
                // Folders and fifos get no entry. Opening a fifo to read it would block until
                // something opened it for writing.
                files[name] = support::ReadText(entry.path());
            }
        }
        return files;
    }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
    std::string errors;
};

// One path that has to be refused for either option. The name becomes part of the test's name, so
// it must be unique here and hold only letters, digits and underscores.
struct RefusedPath {
    const char* name;
    std::string path;  // under the scratch folder, as written; absolute when it starts with '/'
    std::string what;  // what the message says the path is
};

// gtest finds this by the type's namespace and prints the name of a failing case in place of the
// bytes of the struct.
void PrintTo(const RefusedPath& c, std::ostream* out) {
    *out << c.name;
}

// The files a run writes, --record and --screenshot, pass one guard.
class ProgramRefusesOutput : public ProgramRecordTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, RefusedPath>> {};

TEST_P(ProgramRefusesOutput, WithCodeTwoNamingThePathAndTouchingNothing) {
    const auto& [option, c] = GetParam();
    // Joined without normalising, so "data/nowhere/../prefs.json" reaches the program with its
    // detour and "out/" with its trailing separator. The message has to quote the path in that
    // same form.
    const fs::path path = c.path.starts_with('/') ? fs::path(c.path) : dir / c.path;
    // Made before the snapshot, but the snapshot leaves it out, so the last check of the test
    // looks at it separately.
    ASSERT_EQ(::mkfifo((dir / "out" / "fifo").c_str(), 0600), 0);
    const auto before = Files();

    // The option is a const char*, so it is made a std::string first: comparing it directly with
    // the literal would compare addresses.
    EXPECT_EQ(Run(std::string(option) == "--record" ? Options(path) : ScreenshotOptions(path)), 2);
    EXPECT_TRUE(errors.starts_with(fmt::format("hoops: {}: \"{}\" {}", option, path.string(), c.what)))
        << errors;
    EXPECT_TRUE(errors.ends_with("; choose another file.\n")) << errors;
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(fs::is_fifo(dir / "out" / "fifo"));
}

// Combine pairs both options with each of the 22 paths, giving 44 tests. Some of the paths, such
// as data/prefs.json.bad.12 and data/analytics.jsonl, name files that do not exist yet, so a
// refusal cannot depend on finding the file there.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramRefusesOutput,
    ::testing::Combine(
        ::testing::Values("--record", "--screenshot"),
        ::testing::Values(
            RefusedPath{"SavedProgress", "data/prefs.json", "is the saved progress ("},
            RefusedPath{"SavedProgressByAWayRound", "data/nowhere/../prefs.json", "is the saved progress ("},
            RefusedPath{"SavedProgressThroughALink", "prefs-link.json", "is the saved progress ("},
            RefusedPath{"SavedProgressInALinkedFolder", "data-link/prefs.json", "is the saved progress ("},
            RefusedPath{"SavedProgressByAHardLink", "prefs-hard-link.json", "is the saved progress ("},
            RefusedPath{"SavedProgressKeptAside", "data/prefs.json.bad",
                        "is the saved progress kept aside after a read error ("},
            RefusedPath{"SavedProgressKeptAsideLater", "data/prefs.json.bad.12",
                        "is the saved progress kept aside after a read error ("},
            RefusedPath{"SavedProgressKeptAsideByAHardLink", "bad-hard-link.json",
                        "is the saved progress kept aside after a read error ("},
            // The next save would remove it.
            RefusedPath{"SavedProgressTemporaryFile", "data/prefs.json.tmp",
                        "is the saved progress's temporary file ("},
            RefusedPath{"AnalyticsNotWrittenYet", "data/analytics.jsonl", "is the analytics journal ("},
            RefusedPath{"InputScript", "input.jsonl", "is the --input script"},
            RefusedPath{"InputScriptByAWayRound", "out/../input.jsonl", "is the --input script"},
            RefusedPath{"ContentFile", "content/levels_pack.json", "is inside the content folder ("},
            RefusedPath{"NewFileInContent", "content/levels/recorded.jsonl",
                        "is inside the content folder ("},
            RefusedPath{"ContentFileThroughALinkedFolder", "content-link/levels_pack.json",
                        "is inside the content folder ("},
            RefusedPath{"ContentFolder", "content", "is a folder"},
            RefusedPath{"DataFolder", "data-link", "is a folder"},
            RefusedPath{"FolderWithTrailingSeparator", "out/", "is a folder"},
            RefusedPath{"Device", "/dev/null", "is not a regular file"},
            // A rename beside it would replace the device.
            RefusedPath{"FullDevice", "/dev/full", "is not a regular file"},
            RefusedPath{"Fifo", "out/fifo", "is not a regular file"},
            RefusedPath{"MissingFolder", "nowhere/taps.jsonl", "is in a folder that does not exist ("})),
    [](const auto& info) {
        // Adding 2 skips the dashes, which a test name may not hold: "--record" with SavedProgress
        // becomes record_SavedProgress.
        return std::string(std::get<0>(info.param) + 2) + "_" + std::get<1>(info.param).name;
    });

TEST_F(ProgramRecordTest, ARelativePathIsComparedByWhereItIs) {
    // With one argument fs::relative starts from the current working directory, so this text
    // differs from the data directory in the options although both lead to the same place.
    const fs::path record = fs::relative(dir / "data" / "prefs.json");
    ASSERT_TRUE(record.is_relative());
    const auto before = Files();
    EXPECT_EQ(Run(Options(record)), 2);
    EXPECT_NE(errors.find("is the saved progress"), std::string::npos) << errors;
    EXPECT_EQ(Files(), before);
}

TEST_F(ProgramRecordTest, AGoodRunReplacesTheRecordFileWithWhatTheFramesReceived) {
    support::WriteText(dir / "out" / "taps.jsonl", "an older record\n");
    ASSERT_EQ(Run(Options(dir / "out" / "taps.jsonl")), 0) << errors;
    EXPECT_EQ(support::ReadText(dir / "out" / "taps.jsonl"), kScript);
    // The first entry is the record and the count is one, so no temporary file was left beside it.
    EXPECT_EQ(fs::directory_iterator(dir / "out")->path().filename(), "taps.jsonl");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
}

TEST_F(ProgramRecordTest, ARecordThroughALinkGoesToTheLinkedFileAndKeepsTheLink) {
    support::WriteText(dir / "out" / "real.jsonl", "an older record\n");
    fs::create_symlink(dir / "out" / "real.jsonl", dir / "taps-link.jsonl");
    ASSERT_EQ(Run(Options(dir / "taps-link.jsonl")), 0) << errors;
    // Both checks are needed: renaming a new file over the link would turn the link into a regular
    // file and leave the older record in real.jsonl.
    EXPECT_TRUE(fs::is_symlink(dir / "taps-link.jsonl"));
    EXPECT_EQ(support::ReadText(dir / "out" / "real.jsonl"), kScript);
}

TEST_F(ProgramRecordTest, ARunRefusedAfterTheRecordIsCheckedLeavesTheRecordFileAsItWas) {
    support::WriteText(dir / "out" / "taps.jsonl", "an older record\n");
    support::WriteText(dir / "input.jsonl",
                       "{\"frame\":0,\"finger\":0,\"type\":\"up\"}\n");  // up before down
    const auto before = Files();
    EXPECT_EQ(Run(Options(dir / "out" / "taps.jsonl")), 2);
    // A refused record path returns 2 as well, so the message is what shows that the script caused
    // this refusal.
    EXPECT_NE(errors.find("input script refused"), std::string::npos) << errors;
    EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace app
