/*
 * Checks a key-value store kept in one JSON file, with integers and strings in separate sections.
 * Changes stay in memory until Save, which writes a temporary file beside the target and renames
 * it into place, so a failed save leaves both the old file and the unsaved values. A file found on
 * opening has three outcomes: it loads, it loads with single bad values read as absent but kept,
 * or it is bad as a whole and moved to a .bad name. Many tests read the file or open a second
 * store on it, since the first would answer from memory.
 */
#include "platform/store/PrefsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/LogCapture.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Both sections are written even when there is nothing in them.
const std::string kEmptyFile = R"({"ints":{},"strings":{}})";

// Gives the bare names of the direct entries. Tests compare them as an exact set, so a leftover
// temporary file or an unexpected copy fails as surely as a missing file.
std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// Whether one line at `level` contains every one of `parts`.
bool Logged(const LogCapture& log, LogLevel level, std::initializer_list<std::string_view> parts) {
    // The parts may stand in any order but must share a line: a path in one message and the reason
    // in another do not match.
    return std::any_of(log.Lines().begin(), log.Lines().end(), [&](const LogCapture::Line& line) {
        return line.level == level && std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
                   return line.text.find(part) != std::string::npos;
               });
    });
}

// The path is built from the directory, and members are initialised in the order declared, so dir
// has to stay above file. The file itself does not exist when a test begins.
class PrefsStoreTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    fs::path file = dir / "prefs.json";
    LogCapture log;
};

TEST_F(PrefsStoreTest, SavedValuesReadBackInANewStore) {
    // The length is given because the literal would otherwise end at the NUL and leave just the
    // letter a.
    const std::string nul("a\0b", 3);
    const std::initializer_list<std::pair<const char*, int>> ints = {
        {"Coins", 250}, {"Negative", -7}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"", 1}};
    const std::initializer_list<std::pair<const char*, std::string>> strings = {
        {"MainSaveData", R"({"SoundOn":true,"VibrationOn":false})"},
        {"Empty", ""},
        {"Escapes", "quote \" backslash \\ newline \n tab \t bell \a"},
        {"Unicode", "é ☃ 🏀"},
        {"Nul", nul},
        {"key with / and ~", "x"}};
    {
        // Gone before the file is opened again, so the values checked below can come only from the
        // disk.
        PrefsStore store(file);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        store.Save();
    }

    PrefsStore reloaded(file);
    // The defaults 99 and "?" are not among the saved values, so a lost key cannot pass for a
    // stored one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt(key, 99), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reloaded.GetString(key, "?"), value) << key;
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, FileIsCompactWithKeysSorted) {
    PrefsStore store(file);
    // A new store is not dirty, yet saving it still creates the file.
    store.Save();
    EXPECT_EQ(support::ReadText(file), kEmptyFile);

    // The calls are out of order, while the file sorts its keys by byte: capitals come before
    // small letters, which puts tryNumber last. The JSON text in MainSaveData is an ordinary
    // string to the store, so its quotes are escaped.
    store.SetInt("tryNumber", 3);
    store.SetString("MainSaveData", R"({"SoundOn":true,"VibrationOn":true})");
    store.SetInt("Coins", 250);
    store.SetInt("LastLevelPassed", 0);
    store.Save();
    EXPECT_EQ(support::ReadText(file),
              R"({"ints":{"Coins":250,"LastLevelPassed":0,"tryNumber":3},)"
              R"("strings":{"MainSaveData":"{\"SoundOn\":true,\"VibrationOn\":true}"}})");
}

// The store writes the file itself where it can: byte for byte what the JSON library writes, for text
// that needs escaping, for every shape of UTF-8 and for bytes that are not UTF-8 at all.
TEST_F(PrefsStoreTest, TheFileIsWhatTheJsonLibraryWrites) {
    const std::string texts[] = {
        "plain",
        "",
        R"({"SoundOn":true,"a\"b":"c\\d"})",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x80 \x7F",
        "line\nbreak\ttab\x01\x1F",
        "\xC0\x80 overlong",
        "\xED\xA0\x80 surrogate",
        "\xF4\x90\x80\x80 past U+10FFFF",
        "\xE2\x82 cut short",
        "\xFF",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        {
            PrefsStore store(file);
            // Drops what the previous round left in the same file, so the expected object holds
            // just these two strings and two integers.
            store.DeleteAll();
            store.SetString("MainSaveData", text);
            store.SetString(text, "as a key");
            store.SetInt("Coins", INT_MIN);
            store.SetInt("a\"key", 7);
            store.Save();
        }
        // This JSON type sorts its keys as the store does. In the dump below, -1 means no
        // indentation, false leaves text outside ASCII unescaped, and replace turns invalid UTF-8
        // into U+FFFD where the default would throw.
        nlohmann::json expected = {{"ints", {{"Coins", INT_MIN}, {"a\"key", 7}}},
                                   {"strings", {{"MainSaveData", text}, {text, "as a key"}}}};
        EXPECT_EQ(support::ReadText(file),
                  expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

// Setting a key removes its value of the other type, so a name ends up in one section of the file.
// That matters on loading, where a key found in both sections makes the whole file corrupt. Level
// goes from string to integer and back, and just the last value is left.
TEST_F(PrefsStoreTest, AKeyHoldsOneType) {
    PrefsStore store(file);
    store.SetString("Coins", "many");
    store.SetInt("Coins", 250);
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");

    store.SetString("Level", "x");
    store.SetInt("Level", 4);
    store.SetString("Level", "four");
    EXPECT_EQ(store.GetInt("Level", -1), -1);
    EXPECT_EQ(store.GetString("Level"), "four");

    store.Save();
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":250},"strings":{"Level":"four"}})");
}

TEST_F(PrefsStoreTest, NothingIsWrittenBeforeSave) {
    // The parent directory is missing too, which would show at once if opening, asking or changing
    // touched the disk. Save then has to create it.
    const fs::path nested = dir / "data" / "prefs.json";
    PrefsStore store(nested);
    EXPECT_FALSE(store.HasKey("Coins"));
    store.SetInt("Coins", 5);
    store.SetString("Name", "x");
    // Set and deleted before a save, so it leaves no trace in the file.
    store.DeleteKey("Name");
    EXPECT_FALSE(fs::exists(dir / "data"));

    store.Save();
    EXPECT_EQ(Names(dir / "data"), (std::set<std::string>{"prefs.json"}));
    EXPECT_TRUE(log.Lines().empty());

    // An existing file is not touched either until Save.
    PrefsStore again(nested);
    again.SetInt("Coins", 6);
    again.DeleteAll();
    EXPECT_EQ(support::ReadText(nested), R"({"ints":{"Coins":5},"strings":{}})");
}

TEST_F(PrefsStoreTest, SaveReplacesTheWholeFileByRenaming) {
    {
        PrefsStore store(file);
        // Makes the old file much longer than the one that replaces it, so bytes left over from it
        // would show.
        for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
        store.Save();
    }
    const std::string old = support::ReadText(file);
    // Readers holding the old file keep seeing it whole: the new one is a different file renamed over it.
    fs::create_hard_link(file, dir / "reader");
    // Left behind by a crash in the middle of an earlier save, longer than what comes now.
    support::WriteText(dir / "prefs.json.tmp", std::string(4096, '#'));

    PrefsStore store(file);
    store.DeleteAll();
    store.SetInt("Coins", 1);
    store.Save();

    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":1},"strings":{}})");
    EXPECT_EQ(support::ReadText(dir / "reader"), old);
    // The stale temporary file is gone as well: its name was used again and then renamed away.
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"prefs.json", "reader"}));
}

TEST_F(PrefsStoreTest, DeletionsReachTheFile) {
    PrefsStore store(file);
    store.SetInt("Coins", 250);
    store.SetInt("tryNumber", 3);
    store.SetString("MainSaveData", "{}");
    store.DeleteKey("Coins");
    EXPECT_FALSE(store.HasKey("Coins"));
    // The caller's default applies again at once, before the deletion is saved.
    EXPECT_EQ(store.GetInt("Coins", 7), 7);
    store.Save();

    PrefsStore reloaded(file);
    EXPECT_FALSE(reloaded.HasKey("Coins"));
    EXPECT_EQ(reloaded.GetInt("tryNumber"), 3);
    EXPECT_EQ(reloaded.GetString("MainSaveData"), "{}");

    reloaded.DeleteAll();
    EXPECT_FALSE(reloaded.HasKey("tryNumber"));
    EXPECT_FALSE(reloaded.HasKey("MainSaveData"));
    // An emptied store is saved as two empty sections; the file is not removed.
    reloaded.Save();
    EXPECT_EQ(support::ReadText(file), kEmptyFile);
    EXPECT_FALSE(PrefsStore(file).HasKey("tryNumber"));
}

TEST_F(PrefsStoreTest, DirtyOnlyWhileMemoryDiffersFromTheFile) {
    PrefsStore store(file);
    EXPECT_FALSE(store.IsDirty());
    store.SetInt("Coins", 1);
    EXPECT_TRUE(store.IsDirty());
    store.Save();
    EXPECT_FALSE(store.IsDirty());

    // Dirty follows the contents, not the calls: storing the value already there or deleting an
    // absent key changes nothing. The same digit stored as a string does count, because the type
    // differs.
    store.SetInt("Coins", 1);
    store.DeleteKey("Missing");
    EXPECT_FALSE(store.IsDirty());
    store.SetString("Coins", "1");
    EXPECT_TRUE(store.IsDirty());
    store.Save();

    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty());
    store.Save();
    // Clearing a store that is already empty leaves it clean.
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PrefsStoreTest, InvalidUtf8IsSavedAsReplacementCharacters) {
    PrefsStore store(file);
    store.SetInt("Coins", 5);
    // The byte 0xFF cannot occur in UTF-8, so the file gets U+FFFD, the bytes EF BF BD, in its
    // place. The save still counts as done, and a new store reads the replacement, not the
    // original byte.
    store.SetString("Name", "\xff ok");
    store.Save();
    EXPECT_FALSE(store.IsDirty());

    PrefsStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("Coins"), 5);
    EXPECT_EQ(reloaded.GetString("Name"), "\xef\xbf\xbd ok");
}

TEST_F(PrefsStoreTest, FailedSaveLogsThePathAndKeepsTheData) {
    // A regular file where the directory should be: no permission bits help, so this fails for root too.
    support::WriteText(dir / "blocker", "x");
    const fs::path blocked = dir / "blocker" / "prefs.json";
    PrefsStore store(blocked);
    store.SetInt("Coins", 250);
    store.Save();

    EXPECT_TRUE(Logged(log, LogLevel::Error, {blocked.string()}));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("Coins"), 250);
    // Has to stop the test if it fails, since the next line dereferences the optional.
    ASSERT_TRUE(store.SaveProblem().has_value());
    EXPECT_TRUE(store.SaveProblem()->starts_with("cannot create the directory")) << *store.SaveProblem();
    // A failure that repeats with every save of a run is told once.
    store.SetInt("Coins", 275);
    store.Save();
    // Two saves have failed for the same reason by now, with one error between them.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const LogCapture::Line& line) { return line.level == LogLevel::Error; }),
              1);

    // With the regular file gone, Save can make a directory of that name. No value has to be set
    // again: the store stayed dirty and writes the latest, 275, not the 250 of the first attempt.
    fs::remove(dir / "blocker");
    store.Save();
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.SaveProblem(), std::nullopt);
    EXPECT_EQ(PrefsStore(blocked).GetInt("Coins"), 275);
}

// The reader takes files up to kMaxFileBytes: the store writes one of exactly that size, and never a
// larger one, which the next start would keep aside with everything in it.
TEST_F(PrefsStoreTest, AStoreTooBigForItsReaderIsNotSavedAndTheOldFileStays) {
    // The file with an empty Padding takes 36 bytes. Filling it with 1048576 - 36 = 1048540
    // letters, which need no escaping, gives a file of exactly the limit.
    const std::string frame = R"({"ints":{},"strings":{"Padding":""}})";
    {
        PrefsStore store(file);
        store.SetString("Padding", std::string(PrefsStore::kMaxFileBytes - frame.size(), 'x'));
        store.Save();
        ASSERT_EQ(store.SaveProblem(), std::nullopt);
    }
    const std::string full = support::ReadText(file);
    ASSERT_EQ(full.size(), PrefsStore::kMaxFileBytes);

    PrefsStore store(file);
    EXPECT_TRUE(log.Lines().empty()) << "a file of the largest size loads";
    // The entry "tryNumber":1 is alone in its section, so it needs no comma and adds 13 bytes:
    // 1048576 + 13 = 1048589. The save is refused, the store stays dirty and no temporary file is
    // left.
    store.SetInt("tryNumber", 1);
    store.Save();

    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(Logged(log, LogLevel::Error,
                       {file.string(),
                        "the file would be 1048589 bytes, over the 1048576 that reading it "
                        "allows; the old file is kept"}))
        << log.Lines().back().text;
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(support::ReadText(file), full);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"prefs.json"}));
    EXPECT_EQ(PrefsStore(file).GetString("Padding").size(), PrefsStore::kMaxFileBytes - frame.size());
}

TEST_F(PrefsStoreTest, SaveIntoAReadOnlyDirectoryLeavesTheOldFile) {
    {
        PrefsStore store(file);
        store.SetInt("Coins", 100);
        store.Save();
    }
    PrefsStore store(file);
    store.SetInt("Coins", 250);
    // Creating and renaming entries needs write permission on the directory, not on the file, so
    // it is taken away there. The store has already loaded by then.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root is not held back by permission bits; the save would succeed and the checks below would
    // fail.
    if (::access(dir.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only directories";

    store.Save();
    // Given back before the checks, so entries can be removed from the directory again whatever
    // they find.
    fs::permissions(dir.Path(), fs::perms::owner_all);

    EXPECT_TRUE(Logged(log, LogLevel::Error, {file.string()}));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":100},"strings":{}})");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"prefs.json"}));
}

// A missing section counts as empty, and spaces around the object are accepted. Both ends of the
// int range load as they are. Where a row says -1 or "?", the file has no such value and the
// caller's default comes back.
TEST_F(PrefsStoreTest, SparseFilesLoad) {
    const struct {
        const char* text;
        int coins;
        std::string name;
    } cases[] = {
        {"{}", -1, "?"},
        {R"({"ints":{}})", -1, "?"},
        {R"( {"strings":{"Name":"x"}} )", -1, "x"},
        {R"({"ints":{"Coins":2147483647,"Low":-2147483648}})", INT_MAX, "?"},
        {R"({"ints":{"Coins":-2147483648}})", INT_MIN, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        support::WriteText(file, c.text);
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("Coins", -1), c.coins);
        EXPECT_EQ(store.GetString("Name", "?"), c.name);
        // Loading does not rewrite the file, even where its text differs from the form a save
        // would give it.
        EXPECT_EQ(support::ReadText(file), c.text);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, ASymlinkAtTheTemporaryPathIsReplacedNotFollowed) {
    const fs::path target = dir / "precious.txt";
    support::WriteText(target, "not prefs");
    // Opening this path for writing in the plain way would follow the link and overwrite
    // precious.txt, and renaming the link into place would leave prefs.json pointing there.
    fs::create_symlink(target, dir / "prefs.json.tmp");

    PrefsStore store(file);
    store.SetInt("Coins", 7);
    store.Save();

    EXPECT_EQ(support::ReadText(target), "not prefs");
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":7},"strings":{}})");
    // Looks at the entry itself; asking about the path directly would follow a link and accept its
    // target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"precious.txt", "prefs.json"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsStoreTest, ADirectoryAtTheTemporaryPathFailsTheSaveAndKeepsTheData) {
    // A directory cannot be opened for writing, so the save stops before the rename. The value
    // waits in memory, and no prefs.json appears.
    fs::create_directory(dir / "prefs.json.tmp");
    PrefsStore store(file);
    store.SetInt("Coins", 7);
    store.Save();

    EXPECT_TRUE(Logged(log, LogLevel::Error, {file.string(), "prefs.json.tmp"}));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(fs::exists(file));
}

struct CorruptCase {
    // Doubles as the suffix of the test's name, so it has to be unique and hold no spaces or
    // punctuation.
    const char* name;
    // A std::string because some cases contain NUL bytes, where a C string would end.
    std::string text;
    const char* problem;  // what the warning must say is wrong
};

// GoogleTest finds this function through the argument's type, so it has to stay in that type's
// namespace. Without it a failing case would be shown as raw bytes instead of by name.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds GetParam to the store fixture, so each case runs with its own directory, path and log.
class PrefsStoreCorruptTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// The file is moved, not copied: its old path is free afterwards, and the kept text equals the
// input byte for byte. A single warning has to carry both paths and the problem.
TEST_P(PrefsStoreCorruptTest, FileIsMovedAsideAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    const fs::path aside = dir / "prefs.json.bad";
    support::WriteText(file, c.text);

    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("MainSaveData"));
    // Starting empty after a bad file is not a change that waits to be saved.
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), aside.string(), c.problem}))
        << (log.Lines().empty() ? "nothing logged" : log.Lines().front().text);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(support::ReadText(aside), c.text);

    // Saving afterwards starts a fresh file and leaves the bad one for recovery.
    store.SetInt("Coins", 1);
    store.Save();
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":1},"strings":{}})");
    EXPECT_EQ(support::ReadText(aside), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreCorruptTest,
    ::testing::Values(
        CorruptCase{"Garbage", "this is not a save file", "not JSON"}, CorruptCase{"Empty", "", "not JSON"},
        CorruptCase{"BinaryNoise", std::string("\x00\xff\x13\x37", 4), "a NUL byte at line 1, column 1"},
        // The parser would stop at the NUL and take the valid object before it.
        CorruptCase{"NulAfterAValidObject", std::string(R"({"ints":{"Coins":5}})") + '\0' + "tail",
                    "a NUL byte at line 1, column 21"},
        CorruptCase{"NulOnALaterLine", std::string("{\"ints\":\n{\"Coins\":5") + '\0' + "}}",
                    "a NUL byte at line 2, column 11"},
        CorruptCase{"CutShort", R"({"ints":{"Coins":25)", "not JSON"},
        CorruptCase{"NumberOverflow", R"({"ints":{"Coins":1e999}})", "not JSON: number overflow"},
        CorruptCase{"NestedTooDeep", R"({"ints":{"Coins":)" + std::string(100000, '[') + "]}}",
                    "nesting deeper than 64 levels at line 1, column 80"},
        CorruptCase{"TooBig", R"({"ints":{"Coins":5}})" + std::string(PrefsStore::kMaxFileBytes, ' '),
                    "too big: 1048596 bytes, the limit is 1048576"},
        CorruptCase{"TopLevelArray", "[1,2]", "expected an object at the top"},
        CorruptCase{"IntsNotAnObject", R"({"ints":[1]})", "/ints: expected an object, found array"},
        CorruptCase{"StringsNotAnObject", R"({"ints":{},"strings":"x"})", "/strings: expected an object"},
        CorruptCase{"KeyOfBothTypes", R"({"ints":{"Coins":1},"strings":{"Coins":"1"}})", "/strings/Coins"},
        CorruptCase{"UnknownMember", R"({"ints":{},"floats":{"Speed":1.5}})", "/floats: unknown member"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, EveryCorruptFileIsKeptUnderANameOfItsOwn) {
    // Copies kept by earlier runs, with a gap where one was taken away.
    support::WriteText(dir / "prefs.json.bad", "first");
    // Free names are tried in order. With .bad taken, "second" goes to .bad.1 and fills the gap;
    // the next round finds .bad, .bad.1 and .bad.2 taken and uses .bad.3. No kept copy is
    // overwritten.
    support::WriteText(dir / "prefs.json.bad.2", "third");
    for (const char* text : {"second", "fourth"}) {
        // Written over the good file that the previous round saved, so each store opens on a
        // corrupt one.
        support::WriteText(file, text);
        PrefsStore store(file);
        store.SetInt("Coins", 1);
        store.Save();
    }

    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad"), "first");
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad.1"), "second");
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad.2"), "third");
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad.3"), "fourth");
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {(dir / "prefs.json.bad.3").string()}));
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"prefs.json", "prefs.json.bad", "prefs.json.bad.1",
                                                        "prefs.json.bad.2", "prefs.json.bad.3"}));
}

TEST_F(PrefsStoreTest, AFileOfManyBadValuesGivesAFewWarnings) {
    std::string text = R"({"ints":{)";
    // A fraction among the integers is a bad value, not a corrupt file, so the rest still loads.
    // Four digits make the keys, k0000 to k0999, sort in number order.
    for (int i = 0; i < 1000; ++i) text += fmt::format(R"("k{:04}":0.5,)", i);
    text += R"("Coins":3}})";
    support::WriteText(file, text);

    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("Coins"), 3);
    EXPECT_EQ(store.KindOf("k0999"), PrefsStore::Kind::Unreadable);
    // Twenty values are named one by one, and one more line sums up the other 1000 - 20 = 980.
    ASSERT_EQ(log.Lines().size(), 21u);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"/ints/k0000: expected an integer"}));
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), "980 more values read as absent"}));
}

TEST_F(PrefsStoreTest, AValueReplacedByOneOfTheOtherTypeIsKeptInACopyOfTheFile) {
    support::WriteText(file, R"({"ints":{"Level":3},"strings":{"Coins":"250"}})");
    PrefsStore store(file);
    store.SetInt("Level", 4);  // the same type: an ordinary change
    store.Save();
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));

    // Both keys change type before one Save, so one copy is made, of the file just before that
    // Save: Level is already 4 in it. Setting Coins to 120 later replaces an integer by an integer
    // and makes no further copy.
    store.SetInt("Coins", 100);
    store.SetString("Level", "four");
    store.Save();
    store.SetInt("Coins", 120);
    store.Save();

    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad"), R"({"ints":{"Level":4},"strings":{"Coins":"250"}})");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bad.1")) << "one copy for one replacement";
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":120},"strings":{"Level":"four"}})");
}

TEST_F(PrefsStoreTest, WhatIsNotAFileIsKeptAsideToo) {
    // Renaming moves a directory together with its contents, so it can be kept under a .bad name
    // just as a file is.
    fs::create_directory(file);
    support::WriteText(file / "inside", "x");
    PrefsStore store(file);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), "not a regular file", "prefs.json.bad"}));
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad" / "inside"), "x");

    // A FIFO would block a plain read for ever.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The path was free for the FIFO because the directory had been moved away; as that now holds
    // .bad, the FIFO gets .bad.1.
    PrefsStore fifo(file);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), "not a regular file", "prefs.json.bad.1"}));
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json.bad.1"));
}

TEST_F(PrefsStoreTest, AnUnreadableFileThatCannotBeKeptAsideIsNeverSavedOver) {
    support::WriteText(file, "corrupt");
    // Keeping the file aside is a rename inside this directory, which needs write permission
    // there. Without it the bad file stays where it is, and a save over it would destroy the sole
    // copy.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(dir.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only directories";

    PrefsStore store(file);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), "could not be kept aside"}));
    store.SetInt("Coins", 3);
    store.Save();
    EXPECT_TRUE(Logged(log, LogLevel::Error, {file.string(), "not kept aside yet"}));
    EXPECT_EQ(support::ReadText(file), "corrupt");
    EXPECT_TRUE(store.IsDirty());

    // Once the directory can be written again, the bad file goes aside first.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    store.Save();
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad"), "corrupt");
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":3},"strings":{}})");
}

struct UnreadableValueCase {
    const char* name;
    std::string text;        // the file, with "Other" holding 1 beside the bad value
    const char* key;         // of the bad value
    const char* problem;     // what the warning must say
    const char* savedAgain;  // the file after a Save that changed only "Other"
};

void PrintTo(const UnreadableValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Kept apart from the corrupt files because here the file stays in place and its other values
// load.
class PrefsStoreUnreadableValueTest : public PrefsStoreTest,
                                      public ::testing::WithParamInterface<UnreadableValueCase> {};

// Such a key exists for HasKey and KindOf, while both getters give the caller's default. That lets
// a caller tell a value it cannot read from one that was not there.
TEST_P(PrefsStoreUnreadableValueTest, TheValueReadsAsAbsentAndIsWrittenBackAsItWas) {
    const UnreadableValueCase& c = GetParam();
    support::WriteText(file, c.text);

    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("Other"), 1) << "the rest of the file loads";
    EXPECT_TRUE(store.HasKey(c.key));
    EXPECT_EQ(store.KindOf(c.key), PrefsStore::Kind::Unreadable);
    EXPECT_EQ(store.GetInt(c.key, -5), -5);
    EXPECT_EQ(store.GetString(c.key, "?"), "?");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {file.string(), c.problem, "reads as absent"}))
        << log.Lines().front().text;
    EXPECT_EQ(support::ReadText(file), c.text);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bad"));

    // Only the neighbour changes, but the whole file is written anew, so the unreadable value has
    // to be carried through as it was, such as 2.5 or null, and not dropped or turned into a
    // default.
    store.SetInt("Other", 2);
    store.Save();
    EXPECT_EQ(support::ReadText(file), c.savedAgain);

    // Setting the key replaces the kept value, and the file as it was is kept first.
    store.SetInt(c.key, 9);
    store.Save();
    EXPECT_EQ(PrefsStore(file).GetInt(c.key), 9);
    // The copy equals savedAgain, not the first text: it is the file just before this second save,
    // with Other already 2.
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad"), c.savedAgain);
    EXPECT_TRUE(Logged(log, LogLevel::Warning,
                       {file.string(), "kept the file as it was in", (dir / "prefs.json.bad").string()}));
}

// An int here ends at 2147483647 and -2147483648, so IntTooLarge and IntTooSmall lie one step
// outside. HugeUnsigned is 2^64 - 1, which read as a signed 64-bit number would become -1 and seem
// to fit. The paths in the messages are JSON Pointers, where ~ is written ~0 and / is written ~1,
// so a/b~c appears as a~1b~0c. Its saved text has Other first because capitals sort before small
// letters.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsStoreUnreadableValueTest,
    ::testing::Values(
        UnreadableValueCase{"StringInInts", R"({"ints":{"Coins":"250","Other":1}})", "Coins",
                            "/ints/Coins: expected an integer, found string",
                            R"({"ints":{"Coins":"250","Other":2},"strings":{}})"},
        UnreadableValueCase{"FractionInInts", R"({"ints":{"Coins":2.5,"Other":1}})", "Coins",
                            "/ints/Coins: expected an integer, found number 2.5",
                            R"({"ints":{"Coins":2.5,"Other":2},"strings":{}})"},
        UnreadableValueCase{"IntTooLarge", R"({"ints":{"Coins":2147483648,"Other":1}})", "Coins",
                            "/ints/Coins: 2147483648 does not fit in an int",
                            R"({"ints":{"Coins":2147483648,"Other":2},"strings":{}})"},
        UnreadableValueCase{"IntTooSmall", R"({"ints":{"Coins":-2147483649,"Other":1}})", "Coins",
                            "/ints/Coins: -2147483649 does not fit in an int",
                            R"({"ints":{"Coins":-2147483649,"Other":2},"strings":{}})"},
        UnreadableValueCase{"HugeUnsigned", R"({"ints":{"Coins":18446744073709551615,"Other":1}})", "Coins",
                            "/ints/Coins: 18446744073709551615 does not fit",
                            R"({"ints":{"Coins":18446744073709551615,"Other":2},"strings":{}})"},
        UnreadableValueCase{"NullInInts", R"({"ints":{"LastLevelPassed":null,"Other":1}})", "LastLevelPassed",
                            "/ints/LastLevelPassed: expected an integer, found null",
                            R"({"ints":{"LastLevelPassed":null,"Other":2},"strings":{}})"},
        UnreadableValueCase{"ObjectInStrings",
                            R"({"ints":{"Other":1},"strings":{"MainSaveData":{"SoundOn":true}}})",
                            "MainSaveData", "/strings/MainSaveData: expected a string, found object",
                            R"({"ints":{"Other":2},"strings":{"MainSaveData":{"SoundOn":true}}})"},
        UnreadableValueCase{"EscapedKey", R"({"ints":{"a/b~c":[1],"Other":1}})", "a/b~c",
                            "/ints/a~1b~0c: expected an integer, found array",
                            R"({"ints":{"Other":2,"a/b~c":[1]},"strings":{}})"}),
    [](const ::testing::TestParamInfo<UnreadableValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
