/*
 * Drives SimpleSaver through a real preferences file in a scratch directory: values are put into
 * the store or the file, Create() makes the saver load them, and the results are read from memory,
 * the log and a freshly opened store. The last level, the coin balance and the settings record are
 * loaded independently, so one unusable value falls back without spoiling the others. Loading
 * happens once, at creation, and nothing reaches the disk until Save(). Anything a test wants
 * loaded must therefore be in place before Create().
 */
#include "game/Core/Save/SimpleSaver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Core::Save {
namespace {

using ConfigAssets::SO_BasicSettings;
using platform::LogLevel;

class SimpleSaverTest : public ::testing::Test {
protected:
    SimpleSaverTest() {
        // 150 is the balance to expect wherever no usable coin value is stored, so seeing it in a
        // test means the fallback was taken.
        auto settings = std::make_shared<SO_BasicSettings>();
        settings->PlayerBalanceStartCoins = 150;
        basicSettings = settings;
    }

    // The store as the project scope makes it: injected, then initialised at creation.
    SimpleSaver& Create() {
        // The bindings have to be in place before the saver is instantiated, because it loads as
        // it is created. The fixture's own prefs object is bound, so a test can fill it beforehand
        // and look into it afterwards.
        project = std::make_unique<platform::Scope>(engine, "Project");
        project->Bind<SO_BasicSettings>().FromAsset(basicSettings);
        project->Bind<platform::PrefsStore>().FromInstance(prefs);
        project->Start();
        platform::GameObject& root = project->Instantiate(recipe);
        return *root.GetComponent<SimpleSaver>();
    }

    // What a later run of the program finds on disk.
    platform::PrefsStore Reopened() const { return platform::PrefsStore(prefsFile); }

    // Declaration order matters: the file path is built from the directory and the store from the
    // path. Members are destroyed in reverse, so the project scope goes before the engine and the
    // store it was given.
    platform::ScratchDirectory dir;
    std::filesystem::path prefsFile = dir / "prefs.json";
    platform::PrefsStore prefs{prefsFile};
    std::shared_ptr<const SO_BasicSettings> basicSettings;
    platform::Engine engine;
    platform::Template recipe{"SimpleSaver", [](platform::Engine& e) -> platform::GameObject& {
                                  platform::GameObject& root = e.CreateObject("SimpleSaver");
                                  root.AddComponent<SimpleSaver>();
                                  return root;
                              }};
    std::unique_ptr<platform::Scope> project;
    platform::LogCapture log;
};

// Drops the levels and keeps the order, so that a whole log can be compared with one list.
std::vector<std::string> Texts(const platform::LogCapture& log) {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) texts.push_back(line.text);
    return texts;
}

TEST_F(SimpleSaverTest, FirstRunStartsFromTheSettingsAndStoresNothingUntilTheFirstSave) {
    SimpleSaver& saver = Create();

    EXPECT_EQ(SimpleSaver::Instance(), &saver);
    EXPECT_FALSE(saver.LastLevelPassed.has_value());
    EXPECT_EQ(saver.Coins(), 150);
    EXPECT_TRUE(saver.MainSaveData.SoundOn);
    EXPECT_TRUE(saver.MainSaveData.VibrationOn);
    // The complete log is compared, so an extra line fails as well. A missing last level prints as
    // nothing, which leaves the space and the full stop next to each other.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"SimpleSaver init!", "LOADED PREFS",
                                                    "Coins: 150. LastPassedLevel: ."}));
    for (const char* key : {"LastLevelPassed", "Coins", "MainSaveData"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // Falling back to defaults is not a write: no key appears, the store has nothing to flush and
    // the file is not even created.
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(prefsFile));
}

TEST_F(SimpleSaverTest, LoadsWhatAnEarlierRunSaved) {
    // These values are not flushed to disk; the saver sees them because it is bound to this same
    // store object.
    prefs.SetInt("LastLevelPassed", 7);
    prefs.SetInt("Coins", 250);
    prefs.SetString("MainSaveData", R"({"SoundOn":false,"VibrationOn":true})");

    SimpleSaver& saver = Create();

    EXPECT_EQ(saver.LastLevelPassed, 7);
    EXPECT_EQ(saver.Coins(), 250);
    EXPECT_FALSE(saver.MainSaveData.SoundOn);
    EXPECT_TRUE(saver.MainSaveData.VibrationOn);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Coins: 250. LastPassedLevel: 7."));
}

// One stored file and what loading should make of it. An empty lastLevelPassed means the saver
// reports no level won, whether the key was missing or its value was refused.
struct StoredValueCase {
    const char* name;
    const char* file;  // prefs.json as an earlier run, or someone else, left it
    std::optional<int> lastLevelPassed;
    int coins;
    const char* warning;  // the one warning, or nullptr for none
};

void PrintTo(const StoredValueCase& c, std::ostream* os) {
    *os << c.name;
}

class SimpleSaverStoredValueTest : public SimpleSaverTest,
                                   public ::testing::WithParamInterface<StoredValueCase> {
protected:
    // Reads the raw bytes instead of going through PrefsStore, so that a value the store itself
    // refuses can still be seen in the file.
    std::string FileText() const {
        std::ifstream in(prefsFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // `"LastLevelPassed":<value>` as it stands in `text`; empty when it has none.
    static std::string LastLevelEntry(const std::string& text) {
        // The entry runs from the key up to the next comma or closing brace:
        // {"ints":{"LastLevelPassed":3,"Coins":20}} gives "LastLevelPassed":3. This is enough
        // because the values used here contain neither character.
        const auto at = text.find("\"LastLevelPassed\":");
        return at == std::string::npos ? std::string() : text.substr(at, text.find_first_of(",}", at) - at);
    }
};

TEST_P(SimpleSaverStoredValueTest, AValueThatIsNotAUsableIntegerReadsAsAbsentWithOneWarning) {
    const StoredValueCase& c = GetParam();
    { std::ofstream(prefsFile, std::ios::binary) << c.file; }
    // The braces above close the stream first, so the file is complete when the new store reads
    // it. Assigning to the fixture's member means Create() binds this store and not the one opened
    // before the file existed.
    prefs = platform::PrefsStore(prefsFile);

    SimpleSaver& saver = Create();

    EXPECT_EQ(saver.LastLevelPassed, c.lastLevelPassed);
    EXPECT_EQ(saver.Coins(), c.coins);
    std::vector<std::string> warnings;
    // Only warnings are collected, since a normal load writes information lines of its own.
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    }
    if (c.warning) {
        // This is an ASSERT because the next line reads warnings[0], which does not exist if the
        // list is empty.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }

    // Until a level is won an unusable last level stays stored as it was: nothing saved is thrown away.
    saver.Save();
    // The entry must come back in the same form, quotes included, so a string "3" may not turn
    // into the number 3. For a file without the key the entry is empty, and an empty text is found
    // in any file.
    EXPECT_NE(FileText().find(LastLevelEntry(c.file)), std::string::npos) << FileText();
}

// The rows sit on both sides of each limit. A level index ends at 2147483646, one below the
// largest int, so that index + 1 still fits; a balance may use the full range up to 2147483647.
// Several rows pair a bad value with a good one to show that only the bad one is dropped:
// LastLevelMinusOne still loads its 40 coins.
INSTANTIATE_TEST_SUITE_P(
    Stored, SimpleSaverStoredValueTest,
    ::testing::Values(
        StoredValueCase{"Usable", R"({"ints":{"LastLevelPassed":3,"Coins":20}})", 3, 20, nullptr},
        StoredValueCase{"LastLevelZero", R"({"ints":{"LastLevelPassed":0}})", 0, 150, nullptr},
        // The level with the largest one-based number: the game plays it again after a win.
        StoredValueCase{"LastLevelHighest", R"({"ints":{"LastLevelPassed":2147483646}})", 2147483646, 150,
                        nullptr},
        StoredValueCase{"LastLevelMinusOne", R"({"ints":{"LastLevelPassed":-1,"Coins":40}})", std::nullopt,
                        40,
                        R"(saved "LastLevelPassed" is -1, not a level index (0 to 2147483646); )"
                        "reading it as absent"},
        StoredValueCase{"LastLevelMinusTwo", R"({"ints":{"LastLevelPassed":-2}})", std::nullopt, 150,
                        R"(saved "LastLevelPassed" is -2, not a level index)"},
        StoredValueCase{"LastLevelIntMin", R"({"ints":{"LastLevelPassed":-2147483648}})", std::nullopt, 150,
                        R"(saved "LastLevelPassed" is -2147483648, not a level index)"},
        StoredValueCase{"LastLevelJustPastHighest", R"({"ints":{"LastLevelPassed":2147483647}})",
                        std::nullopt, 150,
                        R"(saved "LastLevelPassed" is 2147483647, not a level index (0 to 2147483646))"},
        StoredValueCase{"LastLevelAsString", R"({"ints":{"Coins":40},"strings":{"LastLevelPassed":"3"}})",
                        std::nullopt, 40,
                        R"(saved "LastLevelPassed" holds a string, not an integer; reading it as absent)"},
        StoredValueCase{"LastLevelStringInInts", R"({"ints":{"LastLevelPassed":"3","Coins":40}})",
                        std::nullopt, 40, "/ints/LastLevelPassed: expected an integer, found string"},
        StoredValueCase{"CoinsAsString", R"({"ints":{"LastLevelPassed":1},"strings":{"Coins":"500"}})", 1,
                        150, R"(saved "Coins" holds a string, not an integer; reading it as absent)"},
        StoredValueCase{"CoinsAsFraction", R"({"ints":{"LastLevelPassed":1,"Coins":2.5}})", 1, 150,
                        "/ints/Coins: expected an integer, found number 2.5"},
        StoredValueCase{"CoinsPastInt", R"({"ints":{"Coins":99999999999}})", std::nullopt, 150,
                        "/ints/Coins: 99999999999 does not fit in an int"},
        StoredValueCase{"CoinsZero", R"({"ints":{"Coins":0}})", std::nullopt, 0, nullptr},
        StoredValueCase{"CoinsHighest", R"({"ints":{"Coins":2147483647}})", std::nullopt, 2147483647,
                        nullptr},
        StoredValueCase{"CoinsMinusOne", R"({"ints":{"LastLevelPassed":1,"Coins":-1}})", 1, 150,
                        R"(saved "Coins" is -1, not a coin balance (0 to 2147483647); reading it as absent)"},
        StoredValueCase{"CoinsIntMin", R"({"ints":{"Coins":-2147483648}})", std::nullopt, 150,
                        R"(saved "Coins" is -2147483648, not a coin balance)"}),
    [](const ::testing::TestParamInfo<StoredValueCase>& info) { return std::string(info.param.name); });

TEST_F(SimpleSaverTest, SaveWritesTheExactKeysAndFlushesThemToDisk) {
    SimpleSaver& saver = Create();
    saver.LastLevelPassed = 4;
    saver.SetCoins(300);
    saver.MainSaveData.SoundOn = false;

    saver.Save();

    EXPECT_TRUE(log.Contains(LogLevel::Info, "SAVING PREFS"));
    EXPECT_FALSE(prefs.IsDirty());
    // Opening the file anew proves the flush, because the bound store would show the values even
    // if they had stayed in memory.
    const platform::PrefsStore disk = Reopened();
    // The default of -1 is not a value that was saved, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(disk.GetInt("LastLevelPassed", -1), 4);
    EXPECT_EQ(disk.GetInt("Coins", -1), 300);
    EXPECT_EQ(disk.GetString("MainSaveData"), R"({"SoundOn":false,"VibrationOn":true})");
}

TEST_F(SimpleSaverTest, SaveWithoutALastLevelLeavesThatKeyAsItWas) {
    SimpleSaver& saver = Create();
    saver.Save();
    EXPECT_FALSE(Reopened().HasKey("LastLevelPassed"));
    EXPECT_TRUE(Reopened().HasKey("Coins"));
    EXPECT_EQ(Reopened().GetString("MainSaveData"), R"({"SoundOn":true,"VibrationOn":true})");

    // The saver loaded before this write and still has no last level, so Save() skips the key. The
    // 3 therefore survives, and reaches the disk along with the other values.
    prefs.SetInt("LastLevelPassed", 3);  // written behind the store's back
    saver.Save();
    EXPECT_FALSE(saver.LastLevelPassed.has_value());
    EXPECT_EQ(Reopened().GetInt("LastLevelPassed", -1), 3);
}

// Create() has already run Init() once. The 999 put into the store afterwards would show up as the
// balance if a second call loaded again, and the cleared log would show its messages.
TEST_F(SimpleSaverTest, InitASecondTimeDoesNothing) {
    SimpleSaver& saver = Create();
    prefs.SetInt("Coins", 999);
    log.Clear();

    saver.Init();

    EXPECT_EQ(saver.Coins(), 150) << "no second load";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SimpleSaverTest, SettingCoinsRaisesTheEventEvenWhenTheValueIsUnchanged) {
    SimpleSaver& saver = Create();
    std::vector<int> raised;
    saver.OnCoinsValueChanged.Subscribe(&saver, [&raised](int coins) { raised.push_back(coins); });

    saver.SetCoins(150);
    // SetCoins() takes a negative balance as it is, although loading would refuse the same value
    // as CoinsMinusOne shows. AddCoins() is the call that keeps the result in range.
    saver.SetCoins(-20);  // no bounds

    EXPECT_EQ(raised, (std::vector<int>{150, -20}));
    EXPECT_EQ(saver.Coins(), -20);
}

// Won coins stop at the largest balance, which loads again (see CoinsHighest above).
TEST_F(SimpleSaverTest, AddedCoinsStayWithinTheBalancesLoadingAccepts) {
    // The rows step across the upper limit: 2147483622 + 25 lands exactly on 2147483647, while
    // 2147483623 + 25 would be one more than an int holds and must stop there instead of wrapping
    // to a negative number. At the lower end -20 + 5 is -15, which becomes 0.
    const struct {
        int balance;
        int amount;
        int expected;
    } cases[] = {
        {0, 25, 25},
        {2147483647 - 25, 25, 2147483647},
        {2147483647 - 24, 25, 2147483647},
        {2147483647, 200, 2147483647},
        {2147483647, 0, 2147483647},
        {-20, 5, 0},  // a balance set below 0 comes back to 0
    };
    SimpleSaver& saver = Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.amount);
        log.Clear();
        saver.SetCoins(c.balance);
        saver.AddCoins(c.amount);
        EXPECT_EQ(saver.Coins(), c.expected);
        saver.Save();
        // The balance is checked on disk too, so each result is one that the next run can load.
        EXPECT_EQ(Reopened().GetInt("Coins", -1), c.expected);
    }
}

// One stored settings text and the flags it should give. nullError tells whether the text counts
// as no record at all, which is logged as an error.
struct StoredSettingsCase {
    const char* name;
    const char* text;
    bool soundOn;
    bool vibrationOn;
    bool nullError;
};

void PrintTo(const StoredSettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class SimpleSaverStoredSettingsTest : public SimpleSaverTest,
                                      public ::testing::WithParamInterface<StoredSettingsCase> {};

TEST_P(SimpleSaverStoredSettingsTest, ReadsTheRecordOrFallsBackToBothOn) {
    const StoredSettingsCase& c = GetParam();
    // A balance other than the default 150 shows that the coins really were loaded and did not
    // just fall back along with the settings.
    prefs.SetInt("Coins", 40);
    prefs.SetString("MainSaveData", c.text);

    SimpleSaver& saver = Create();

    EXPECT_EQ(saver.MainSaveData.SoundOn, c.soundOn);
    EXPECT_EQ(saver.MainSaveData.VibrationOn, c.vibrationOn);
    EXPECT_EQ(log.Contains(LogLevel::Error, "MainSaveData is null!"), c.nullError);
    EXPECT_EQ(saver.Coins(), 40) << "loading goes on past the settings";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LOADED PREFS"));
}

// There are two kinds of fallback. In a valid JSON object a missing or non-boolean member reads as
// false and nothing is reported, so {} turns both flags off. A text that is null, broken, empty or
// not an object gives no record, so both flags take their defaults, which are on, and the error is
// logged.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimpleSaverStoredSettingsTest,
    ::testing::Values(
        StoredSettingsCase{"OnlyVibration", R"({"VibrationOn":true})", false, true, false},
        StoredSettingsCase{"AnyOrder", R"({"VibrationOn":false,"SoundOn":true})", true, false, false},
        StoredSettingsCase{"Spaced", R"( { "SoundOn" : true , "VibrationOn" : true } )", true, true, false},
        StoredSettingsCase{"EmptyObject", "{}", false, false, false},
        StoredSettingsCase{"NonBooleanMember", R"({"SoundOn":1,"VibrationOn":true})", false, true, false},
        StoredSettingsCase{"NullLiteral", "null", true, true, true},
        StoredSettingsCase{"InvalidJson", R"({"SoundOn":tru)", true, true, true},
        StoredSettingsCase{"Empty", "", true, true, true},
        StoredSettingsCase{"NotAnObject", "[true,true]", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleSaverTest, ASettingsKeyHoldingAnIntegerCountsAsNoRecord) {
    // The key exists but holds the wrong type, and that ends the same way as a text that is no
    // record: the error and both flags on.
    prefs.SetInt("MainSaveData", 5);
    SimpleSaver& saver = Create();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MainSaveData is null!"));
    EXPECT_TRUE(saver.MainSaveData.SoundOn && saver.MainSaveData.VibrationOn);
}

TEST_F(SimpleSaverTest, SaveBeforeInitRaisesAndWritesNothing) {
    platform::GameObject& holder = engine.CreateObject("Inactive");
    holder.SetActive(false);  // never wakes, so never initialises
    auto& saver = holder.AddComponent<SimpleSaver>();
    // The object is added by hand, outside a project scope, so its dependencies are handed over
    // here. That leaves the missing Init() as the one reason for Save() to refuse.
    saver.Construct(*basicSettings, prefs);
    // Changing the balance is allowed before Init(); only saving is refused. The check for the
    // Coins key below shows that this 10 did not slip into the store.
    saver.SetCoins(10);

    try {
        saver.Save();
        FAIL() << "Save before Init must raise";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Saving to not initialized SimpleSaver!");
    }
    EXPECT_FALSE(prefs.HasKey("Coins"));
    EXPECT_FALSE(prefs.HasKey("MainSaveData"));
    EXPECT_FALSE(std::filesystem::exists(prefsFile));
    // An inactive saver has not registered itself either.
    EXPECT_EQ(SimpleSaver::Instance(), nullptr);
}

TEST_F(SimpleSaverTest, ClearPrefsEmptiesTheStoreButKeepsTheStateInMemory) {
    prefs.SetInt("LastLevelPassed", 2);
    prefs.SetInt("Coins", 70);
    // Save() does not write this key, which makes it the witness that ClearPrefs() empties the
    // whole store and not just the saver's own three keys.
    prefs.SetInt("tryNumber", 9);
    prefs.SetString("MainSaveData", R"({"SoundOn":true,"VibrationOn":false})");
    // The old values are flushed first, so the file really holds tryNumber and its absence at the
    // end means it was removed there as well.
    prefs.Save();
    SimpleSaver& saver = Create();

    saver.ClearPrefs();

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CLEARING PLAYER PREFS!!!"));
    for (const char* key : {"LastLevelPassed", "Coins", "tryNumber", "MainSaveData"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
    EXPECT_EQ(saver.LastLevelPassed, 2);
    EXPECT_EQ(saver.Coins(), 70);
    EXPECT_FALSE(saver.MainSaveData.VibrationOn);

    // Because memory was kept, the next save writes the old progress back. Clearing the store
    // alone does not reset a running game.
    saver.Save();
    const platform::PrefsStore disk = Reopened();
    EXPECT_EQ(disk.GetInt("LastLevelPassed", -1), 2);
    EXPECT_EQ(disk.GetInt("Coins", -1), 70);
    EXPECT_FALSE(disk.HasKey("tryNumber"));
}

TEST_F(SimpleSaverTest, InstanceIsClearedWhenTheStoreIsDestroyed) {
    SimpleSaver& saver = Create();
    engine.Destroy(saver.gameObject());
    // Instance() is checked after a frame has passed, as the destroyed object is not expected to
    // be gone within the Destroy() call.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(SimpleSaver::Instance(), nullptr);
}

}  // namespace
}  // namespace VALMOR::Core::Save
