#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/DebugStartLevel.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace scenarios {
namespace {

using platform::LogLevel;
using VALMOR::Core::ConfigAssets::ContentPack;
using VALMOR::Core::GameScene::LevelManager;
using VALMOR::Core::Save::SimpleSaver;

constexpr int kStartCoins = 100;  // of the fixture content

struct BadSaveCase {
    const char* name;
    std::string prefs;    // prefs.json as found at start
    int level;            // virtual index of the level that loads
    int coins;            // the balance the game starts from
    const char* warning;  // part of the warning the bad save gets
    // Whether a start after the game has saved warns again: a bad value the game does not replace
    // stays stored as it was.
    bool warnsEveryStart;
    // Where the bad save survives: "prefs.json.bad" for the file kept whole (moved aside, or copied
    // before a save replaced a value of it), else the text that prefs.json still holds after saving.
    const char* keptIn;
    std::string kept;
};

void PrintTo(const BadSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class BadSaveTest : public ::testing::TestWithParam<BadSaveCase> {};

// Each run of the program boots into a level, plays on and saves; the bad value never stops a start,
// and what was saved is never destroyed.
TEST_P(BadSaveTest, EveryStartLoadsALevelAndKeepsTheBadSave) {
    const BadSaveCase& c = GetParam();
    platform::ScratchDirectory dir;
    { std::ofstream(dir / "prefs.json", std::ios::binary) << c.prefs; }

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        platform::LogCapture log;
        ScenarioGame game(dir.Path());
        ASSERT_TRUE(game.BootToFirstLevel());
        EXPECT_EQ(game.level()->LevelIndex(), c.level);
        EXPECT_EQ(SimpleSaver::Instance()->Coins(), c.coins);
        EXPECT_FALSE(log.Mentions(LogLevel::Error, "Routine")) << "nothing ends by an exception";
        EXPECT_EQ(log.Mentions(LogLevel::Warning, c.warning), run == 1 || c.warnsEveryStart);

        // The first touch, then what winning coins or changing a setting does.
        game.level()->StartGameplay();
        SimpleSaver::Instance()->Save();
        game.session().FlushStore();
    }

    const std::string keptText = support::ReadText(dir / c.keptIn);
    EXPECT_NE(keptText.find(c.kept), std::string::npos) << keptText;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad.1")) << "one copy for one bad save";
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetInt("Coins", -1), c.coins);
}

const std::string kGoodRest =
    R"(,"tryNumber":4},"strings":{"MainSaveData":"{\"SoundOn\":true,\"VibrationOn\":true}"}})";

// A last level the game cannot use: it starts from the first level and keeps the value until a win.
BadSaveCase LastLevel(const char* name, const char* stored, const char* warning) {
    const std::string entry = std::string(R"("LastLevelPassed":)") + stored;
    return {name, R"({"ints":{"Coins":250,)" + entry + kGoodRest, 0, 250, warning, true, "prefs.json", entry};
}

// A balance the game cannot use: it starts from the start coins, and its first save keeps the file.
BadSaveCase Coins(const char* name, const char* stored, const char* warning) {
    const std::string prefs = std::string(R"({"ints":{"LastLevelPassed":1,"Coins":)") + stored + kGoodRest;
    return {name, prefs, 2, kStartCoins, warning, false, "prefs.json.bad", prefs};
}

// A file that cannot be read at all: kept aside, and the game starts from defaults.
BadSaveCase WholeFile(const char* name, std::string prefs, const char* warning) {
    return {name, prefs, 0, kStartCoins, warning, false, "prefs.json.bad", prefs};
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BadSaveTest,
    ::testing::Values(
        LastLevel("LastLevelMinusTwo", "-2", R"(saved "LastLevelPassed" is -2, not a level index)"),
        LastLevel("LastLevelMinusThousand", "-1000", R"(saved "LastLevelPassed" is -1000)"),
        LastLevel("LastLevelMinusOne", "-1", R"(saved "LastLevelPassed" is -1)"),
        LastLevel("LastLevelIntMin", "-2147483648", R"(saved "LastLevelPassed" is -2147483648)"),
        LastLevel("LastLevelIntMax", "2147483647", R"(saved "LastLevelPassed" is 2147483647)"),
        LastLevel("LastLevelAsStringInInts", R"("3")",
                  "/ints/LastLevelPassed: expected an integer, found string"),
        LastLevel("LastLevelFraction", "2.5", "/ints/LastLevelPassed: expected an integer, found number 2.5"),
        LastLevel("LastLevelPastInt", "4294967296",
                  "/ints/LastLevelPassed: 4294967296 does not fit in an int"),
        BadSaveCase{"LastLevelAsString", R"({"ints":{"Coins":250},"strings":{"LastLevelPassed":"3"}})", 0,
                    250, R"(saved "LastLevelPassed" holds a string, not an integer)", true, "prefs.json",
                    R"("LastLevelPassed":"3")"},
        Coins("CoinsAsStringInInts", R"("250")", "/ints/Coins: expected an integer, found string"),
        Coins("CoinsFraction", "2.5", "/ints/Coins: expected an integer, found number 2.5"),
        Coins("CoinsHuge", "99999999999", "/ints/Coins: 99999999999 does not fit in an int"),
        Coins("CoinsNull", "null", "/ints/Coins: expected an integer, found null"),
        BadSaveCase{"CoinsAsString", R"({"ints":{"LastLevelPassed":1},"strings":{"Coins":"250"}})", 2,
                    kStartCoins, R"(saved "Coins" holds a string, not an integer)", false, "prefs.json.bad",
                    R"({"ints":{"LastLevelPassed":1},"strings":{"Coins":"250"}})"},
        WholeFile("Garbage", "this is not a save file", "not JSON"), WholeFile("Empty", "", "not JSON"),
        WholeFile("CutShort", R"({"ints":{"LastLevelPassed":3,"Coi)", "not JSON"),
        WholeFile("NulInside", std::string(R"({"ints":{"LastLevelPassed":3}})") + '\0' + R"(,"Coins":9)",
                  "a NUL byte at line 1, column 31"),
        WholeFile("NumberOverflow", R"({"ints":{"Coins":1e999}})", "number overflow"),
        WholeFile("NestedTooDeep",
                  R"({"ints":{"Coins":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
                  "nesting deeper than 64 levels"),
        WholeFile("TooBig",
                  R"({"ints":{"LastLevelPassed":3}})" + std::string(platform::PrefsStore::kMaxFileBytes, ' '),
                  "too big: 1048606 bytes, the limit is 1048576"),
        WholeFile("TopLevelArray", "[3]", "expected an object at the top level")),
    [](const ::testing::TestParamInfo<BadSaveCase>& info) { return std::string(info.param.name); });

// A number at an end of what loading accepts, from the save or the content: two starts of the game,
// each winning the level it loads. What the game reaches from such a number it saves, and the next start
// loads that without a warning.
struct LimitCase {
    const char* name;
    std::string prefs;  // prefs.json at the first start; none when empty
    std::function<ContentPack(ContentPack)> adjust;
    // Virtual indices: of the level the first start loads, of the one after its win (which the second
    // start loads), and of the one after the second win.
    std::array<int, 3> levels;
    int coins;            // the balance each start loads
    int tries;            // the saved try counter after the two starts
    const char* warning;  // the first start's one warning, or nullptr
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class NumbersAtTheirLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NumbersAtTheirLimitsTest, WhatTheGameSavesFromThemLoadsAgain) {
    const LimitCase& c = GetParam();
    platform::ScratchDirectory dir;
    if (!c.prefs.empty()) std::ofstream(dir / "prefs.json", std::ios::binary) << c.prefs;

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        platform::LogCapture log;
        ScenarioGame game(dir.Path(), false, c.adjust);
        ASSERT_TRUE(game.BootToFirstLevel());
        EXPECT_EQ(game.level()->LevelIndex(), c.levels[run - 1]);
        EXPECT_EQ(SimpleSaver::Instance()->Coins(), c.coins);

        platform::Ref<LevelManager> level = game.level();
        level->StartGameplay();  // reports the level's one-based number
        level->PreEndLevel(true);
        level->EndLevel();
        ASSERT_TRUE(game.RunUntilLevelLoaded(c.levels[run], level));
        game.session().FlushStore();

        const bool warned = c.warning && run == 1;
        EXPECT_EQ(log.Mentions(LogLevel::Warning, "saved \""), warned);
        if (warned) {
            EXPECT_TRUE(log.Mentions(LogLevel::Warning, c.warning));
        }
        EXPECT_FALSE(log.Mentions(LogLevel::Error, "Routine")) << "nothing ends by an exception";
    }
    const platform::PrefsStore saved(dir / "prefs.json");
    EXPECT_EQ(saved.GetInt("tryNumber", -1), c.tries);
    EXPECT_EQ(saved.GetInt("Coins", -1), c.coins);
}

ContentPack WithStartCoins(ContentPack pack, int coins) {
    auto settings = std::make_shared<VALMOR::Core::ConfigAssets::SO_BasicSettings>(*pack.BasicSettings);
    settings->PlayerBalanceStartCoins = coins;
    pack.BasicSettings = std::move(settings);
    return pack;
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr std::array<int, 3> kFirst{0, 1, 2};
constexpr std::array<int, 3> kTop{kIntMax - 1, kIntMax - 1, kIntMax - 1};

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumbersAtTheirLimitsTest,
    ::testing::Values(
        // The last level with a one-based number is played again after its win.
        LimitCase{"LastLevelJustBelowTheTop",
                  R"({"ints":{"Coins":250,"LastLevelPassed":2147483645}})",
                  {},
                  kTop,
                  250,
                  2,
                  nullptr},
        LimitCase{"LastLevelAtTheTop",
                  R"({"ints":{"Coins":250,"LastLevelPassed":2147483646}})",
                  {},
                  kTop,
                  250,
                  2,
                  nullptr},
        LimitCase{"CustomStartLevelHighest", "",
                  [](ContentPack pack) { return content::WithDebugStartLevel(std::move(pack), kIntMax); },
                  kTop, kStartCoins, 2, nullptr},
        LimitCase{"StartCoinsHighest", "",
                  [](ContentPack pack) { return WithStartCoins(std::move(pack), kIntMax); }, kFirst, kIntMax,
                  2, nullptr},
        LimitCase{"CoinsHighest", R"({"ints":{"Coins":2147483647}})", {}, kFirst, kIntMax, 2, nullptr},
        // The try counter stops at the top.
        LimitCase{"TryNumberHighest",
                  R"({"ints":{"tryNumber":2147483647}})",
                  {},
                  kFirst,
                  kStartCoins,
                  kIntMax,
                  nullptr},
        LimitCase{"TryNumberMinusOne",
                  R"({"ints":{"tryNumber":-1}})",
                  {},
                  kFirst,
                  kStartCoins,
                  2,
                  R"(saved "tryNumber" is -1, not a try count (0 to 2147483647); reading it as absent)"},
        LimitCase{"TryNumberAsString",
                  R"({"ints":{},"strings":{"tryNumber":"7"}})",
                  {},
                  kFirst,
                  kStartCoins,
                  2,
                  R"(saved "tryNumber" holds a string, not an integer; reading it as absent)"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(BadSaveTest, ASecondBadFileIsKeptBesideTheFirst) {
    platform::ScratchDirectory dir;
    for (const char* text : {"first bad", "second bad"}) {
        { std::ofstream(dir / "prefs.json", std::ios::binary) << text; }
        ScenarioGame game(dir.Path());
        ASSERT_TRUE(game.BootToFirstLevel());
        SimpleSaver::Instance()->Save();
    }
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad"), "first bad");
    EXPECT_EQ(support::ReadText(dir / "prefs.json.bad.1"), "second bad");
}

}  // namespace
}  // namespace scenarios
