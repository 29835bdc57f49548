/*
 * Checks a writer that gathers output in a temporary file beside its target and puts it in place
 * on Commit, which returns nullopt on success and a message on failure. A target it cannot stage
 * for is refused earlier, by an exception from the constructor. Destroying the object without
 * Commit discards the output. Several tests compare the complete list of names in their scratch
 * directory, so a leftover temporary file fails them.
 */
#include "platform/io/StagedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "support/FileSizeLimit.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A set, because directory iteration has no fixed order; subfolders are listed by name but not
// entered.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(StagedFileTest, TheTargetKeepsItsBytesUntilCommitThenHasTheNewOnes) {
    ScratchDirectory dir;
    const fs::path target = dir / "taps.jsonl";
    support::WriteText(target, "old record\n");

    StagedFile file(target);
    file.stream() << "new record\n";
    // Without the flush the bytes could still sit in the stream's buffer, and the read of the
    // temporary file below would miss them.
    file.stream().flush();
    EXPECT_EQ(support::ReadText(target), "old record\n");
    EXPECT_EQ(support::ReadText(file.temporary()), "new record\n");
    // A rename replaces its target in one step only within one file system, so the temporary file
    // must share the target's folder.
    EXPECT_EQ(file.temporary().parent_path(), target.parent_path());

    EXPECT_EQ(file.Commit(), std::nullopt);
    EXPECT_EQ(support::ReadText(target), "new record\n");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taps.jsonl"});
}

TEST(StagedFileTest, WithoutCommitTheTemporaryFileGoesAndTheTargetStaysAsItWas) {
    ScratchDirectory dir;
    support::WriteText(dir / "kept.jsonl", "old record\n");
    {
        // One target exists and one does not: the first must keep its bytes, the second must not
        // appear at all. Both destructors run at the closing brace, before the checks.
        StagedFile kept(dir / "kept.jsonl");
        StagedFile absent(dir / "absent.jsonl");
        kept.stream() << "half a record";
        absent.stream() << "half a record";
        kept.stream().flush();
    }
    EXPECT_EQ(support::ReadText(dir / "kept.jsonl"), "old record\n");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"kept.jsonl"});
}

TEST(StagedFileTest, WritesOfEverySizeArriveWholeAndInOrder) {
    ScratchDirectory dir;
    std::string expected;
    StagedFile file(dir / "big.jsonl");
    for (int i = 0; i < 3000; ++i) {
        const std::string line = fmt::format("{{\"frame\":{}}}\n", i);
        file.stream() << line;
        expected += line;
        // True at 0, 1000 and 2000, giving blocks of a, b and c, so a lost or swapped block shows
        // in the comparison.
        if (i % 1000 == 0) {
            // Longer than the buffer, and with the buffer partly full.
            const std::string block(10000, static_cast<char>('a' + i / 1000));
            file.stream() << block;
            expected += block;
        }
    }
    ASSERT_EQ(file.Commit(), std::nullopt);
    EXPECT_EQ(support::ReadText(dir / "big.jsonl"), expected);
}

TEST(StagedFileTest, ANameThatIsTakenIsNeverOpenedEvenThroughALink) {
    ScratchDirectory dir;
    const fs::path target = dir / "taps.jsonl";
    support::WriteText(dir / "victim.json", "precious\n");
    // The first name the file would take: a link planted there must not be written through.
    const fs::path planted = fmt::format("{}.{}-0.tmp", target.string(), ::getpid());
    fs::create_symlink(dir / "victim.json", planted);

    StagedFile file(target);
    EXPECT_NE(file.temporary(), planted);
    file.stream() << "record\n";
    ASSERT_EQ(file.Commit(), std::nullopt);

    EXPECT_EQ(support::ReadText(dir / "victim.json"), "precious\n");
    // is_symlink looks at the link itself, not at what it points to, so this proves that the link
    // was neither replaced nor removed.
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(support::ReadText(target), "record\n");
}

TEST(StagedFileTest, AFolderThatCannotTakeTheFileThrowsNamingIt) {
    ScratchDirectory dir;
    try {
        StagedFile file(dir / "missing" / "taps.jsonl");
        FAIL() << "created " << file.temporary();
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "missing" / "taps.jsonl").string()), std::string::npos)
            << e.what();
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

TEST(StagedFileTest, ACommitThatCannotRenameLeavesTheTargetAndNoTemporaryFile) {
    ScratchDirectory dir;
    const fs::path target = dir / "taps.jsonl";
    // Constructed before the folder appears: the constructor refuses a target that is already a
    // folder, so only this order gets as far as the rename.
    StagedFile file(target);
    file.stream() << "record\n";
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directory(target);
    const std::optional<std::string> problem = file.Commit();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("cannot rename"), std::string::npos) << *problem;
    EXPECT_TRUE(fs::is_directory(target));
    // The object is still alive here, so Commit itself must have removed the temporary file; the
    // one name left is the folder.
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taps.jsonl"});
}

TEST(StagedFileTest, AWriteTheDiskRefusesFailsTheCommitAndKeepsTheOldFile) {
    ScratchDirectory dir;
    const fs::path target = dir / "taps.jsonl";
    support::WriteText(target, "old record\n");
    std::optional<std::string> problem;
    {
        const FileSizeLimit full(100);
        StagedFile file(target);
        // Far more than the limit of 100, yet the stream must not throw here: the failure has to
        // come back as Commit's message.
        file.stream() << std::string(10000, 'x');
        problem = file.Commit();
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("cannot write"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("File too large"), std::string::npos) << *problem;
    EXPECT_EQ(support::ReadText(target), "old record\n");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taps.jsonl"});
}

// A rename would put the file in the place of a device or FIFO; nothing is created beside them.
TEST(StagedFileTest, ATargetThatIsNotARegularFileIsRefusedNamingIt) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    for (const fs::path& target : {fs::path("/dev/full"), dir / "fifo", dir / "folder"}) {
        try {
            StagedFile file(target);
            ADD_FAILURE() << "created " << file.temporary();
        } catch (const std::runtime_error& e) {
            // A system_error is also a runtime_error, so a failed open would land here too; the
            // exact text tells the refusal apart from it.
            EXPECT_EQ(std::string(e.what()), target.string() + " is not a regular file");
        }
    }
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"fifo", "folder"}));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_FALSE(fs::exists(fmt::format("/dev/full.{}-0.tmp", ::getpid())));
}

}  // namespace
}  // namespace platform
