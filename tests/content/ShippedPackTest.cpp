/*
 * Checks the content pack in two ways: by booting the game at chosen levels and comparing the
 * locations bar, and by reading the pack's JSON files and checking what the levels are built from.
 * Both rest on one layout, six locations of six levels in order, so a zero-based level index
 * divided by 6 gives the location and the remainder gives the part of the bar. The JSON tests
 * share a fixture that loads the levels before the test body runs.
 */
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/LocationProgress/LocationProgressPart.h"
#include "game/LocationProgress/LocationsProgressBar.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "support/ShippedLevel.h"
#include "support/TextFile.h"

namespace content {
namespace {

using Json = nlohmann::json;
using VALMOR::_6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar;

// ---- The locations bar --------------------------------------------------------------------------

struct BarCase {
    int level;  // one-based, the debug start level
    const char* current;
    const char* next;
    int part;  // the current level's part
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in its
// output; without it the struct would be printed as raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// Allows each channel to be off by less than 0.01, as the colours are floats. Alpha is left out,
// so two colours that differ only in transparency count as near.
bool Near(const platform::Color& a, const platform::Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

class LocationsBarTest : public ::testing::TestWithParam<BarCase> {};

// The shipped game started at the level, before the first touch: the bar shows the level's location
// and the next one, the parts before the level's completed, its own blinking, the rest locked.
TEST_P(LocationsBarTest, ShowsTheLocationItsPictureAndTheLevelsPart) {
    const BarCase& c = GetParam();
    support::ShippedLevel game({.level = c.level});
    ASSERT_TRUE(game.ready());
    const auto* bar = game.engine().FindObjectOfType<LocationsProgressBar>();
    ASSERT_NE(bar, nullptr) << "no locations bar before the first touch";
    EXPECT_EQ(bar->currentLocationImage->sprite, c.current);
    EXPECT_EQ(bar->nextLocationImage->sprite, c.next);
    // Asserted, not expected, because the code below indexes six parts.
    ASSERT_EQ(bar->parts.size(), 6u);
    // Reads the image anew on each call, so one part can be sampled before and after frames have
    // run.
    const auto color = [&bar](int part) { return bar->parts[static_cast<std::size_t>(part)]->Image().color; };
    const platform::Color blinking = color(c.part);
    game.Frames(15);
    EXPECT_FALSE(Near(color(c.part), blinking)) << "the current part does not blink";
    for (int part = 0; part < 6; ++part) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(bar->parts[static_cast<std::size_t>(part)]->gameObject().activeInHierarchy());
        if (part < c.part) {
            EXPECT_TRUE(Near(color(part), bar->completedColor.ToColor()));
        }
        if (part > c.part) {
            EXPECT_TRUE(Near(color(part), bar->lockedColor.ToColor()));
        }
        // The blinking part has to differ from both fixed colours at the moment it is sampled.
        if (part == c.part) {
            EXPECT_FALSE(Near(color(part), bar->completedColor.ToColor()));
            EXPECT_FALSE(Near(color(part), bar->lockedColor.ToColor()));
        }
    }
}

// The expected values follow from the zero-based index: level 16 is index 15, so 15 / 6 = 2 picks
// the islands and 15 % 6 = 3 is the part. From level 31 on the next location is the city, as
// parking is the last of the six.
INSTANTIATE_TEST_SUITE_P(
    ShippedPack, LocationsBarTest,
    ::testing::Values(BarCase{1, "location_city", "location_clouds", 0},
                      BarCase{6, "location_city", "location_clouds", 5},
                      BarCase{12, "location_clouds", "location_islands", 5},
                      BarCase{16, "location_islands", "location_lollipops", 3},
                      BarCase{30, "location_tribunes", "location_parking", 5},
                      BarCase{31, "location_parking", "location_city", 0},
                      BarCase{36, "location_parking", "location_city", 5},
                      // The loop after the last level: level 37 plays the second level again.
                      BarCase{37, "location_city", "location_clouds", 1}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ---- What the pack is made of -------------------------------------------------------------------

Json Read(const std::string& file) {
    // Paths are relative to HOOPS_SOURCE_CONTENT_DIR. Malformed JSON makes parse throw, which
    // fails the test that asked for the file.
    return Json::parse(support::ReadText(std::filesystem::path(HOOPS_SOURCE_CONTENT_DIR) / file));
}

// The locations in the bar's order, each with its background and the obstacle kinds it is named for.
struct Location {
    const char* name;
    const char* background;
    // Values of ObstacleType. Together the six sets hold each number from 4 to 25 once; 1 to 3 are
    // in none, as the placement test treats them as common.
    std::set<int> kinds;
};
// The order matters: level index i belongs to entry i / 6.
const std::array<Location, 6> kLocations{{
    {"City", "Background_City", {4, 5, 6}},
    {"Clouds", "Background_Clouds", {7, 8, 9, 10}},
    {"Islands", "Background_Islands", {11, 12, 13, 14, 15, 16, 17, 24, 25}},
    {"Lollipops", "Background_Lollipops", {18, 19}},
    {"Tribunes", "Background_Tribunes", {20}},
    {"Parking", "Background_Parking", {21, 22, 23}},
}};
constexpr int kKinds = 25;

class ShippedPackTest : public ::testing::Test {
protected:
    // Runs before each test, so each one gets its own list, in the order the pack names the files.
    void SetUp() override {
        const Json pack = Read("levels_pack.json");
        for (const Json& file : pack.at("GameLevels")) levels.push_back(Read(file));
    }

    std::vector<Json> levels;
};

TEST_F(ShippedPackTest, SixLocationsOfSixLevelsEachWithItsOwnTemplateColoursAndBackground) {
    // Has to stop the test on a mismatch: a 37th level would index kLocations past its six
    // entries.
    ASSERT_EQ(levels.size(), 36u);
    std::set<std::string> colours;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const std::string number = std::to_string(i + 1);
        // Pads to two digits: level 7 expects Level_07 and level 12 expects Level_12.
        EXPECT_EQ(levels[i].at("LevelPrefab"), "Level_" + std::string(number.size() < 2 ? "0" : "") + number);
        const Json environment = Read(levels[i].at("LevelEnvironmentConfig"));
        EXPECT_EQ(environment.at("LevelColumnPrefab"), "Column");
        EXPECT_EQ(environment.at("BackgroundObjectsPrefab"), kLocations[i / 6].background);
        // Compares the contents of the colour files, not their names: two files with equal content
        // dump to the same string and leave the set smaller than the number of levels.
        colours.insert(Read(environment.at("LevelColorsSet")).dump());
    }
    EXPECT_EQ(colours.size(), levels.size()) << "two levels share their colours";
    const std::vector<std::string> pictures = Read("locations.json").at("LocationsSpritesList");
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"location_city", "location_clouds", "location_islands",
                                        "location_lollipops", "location_tribunes", "location_parking"}));
}

TEST_F(ShippedPackTest, PlacesEveryKindRuleStandAndDistanceAsItsLocationsAsk) {
    ASSERT_EQ(levels.size(), 36u);
    // Holds level indices in sets, so several obstacles of one kind in the same level count as one
    // level.
    std::map<int, std::set<std::size_t>> levelsOfKind;
    // Placements of each kind, and those in the location it is named for.
    std::map<int, int> placed;
    std::map<int, int> inOwnLocation;
    std::set<int> rules;
    std::set<int> distances;
    std::vector<std::set<int>> standsOfLocation(kLocations.size());
    bool obstacleOnAFirstStep = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::size_t location = i / 6;
        const Json& steps = levels[i].at("LevelSteps");
        for (std::size_t s = 0; s < steps.size(); ++s) {
            distances.insert(steps[s].at("Distance").get<int>());
            standsOfLocation[location].insert(steps[s].at("Stand").get<int>());
            // A step may leave out its obstacles; value then gives an empty array and the loop
            // does nothing. The keys read with at are required and throw when missing.
            for (const Json& obstacle : steps[s].value("Obstacles", Json::array())) {
                const int kind = obstacle.at("ObstacleType");
                levelsOfKind[kind].insert(i);
                ++placed[kind];
                inOwnLocation[kind] += kLocations[location].kinds.contains(kind) ? 1 : 0;
                rules.insert(obstacle.at("PositionType").get<int>());
                // The first location is left out, so an obstacle on a first step there does not
                // satisfy the final check.
                if (s == 0 && location > 0) obstacleOnAFirstStep = true;
            }
        }
        // Checked inside the loop, while the map holds the obstacles of the first level alone.
        if (i == 0) {
            EXPECT_TRUE(levelsOfKind.empty()) << "the tutorial level places an obstacle";
        }
    }
    for (int kind = 1; kind <= kKinds; ++kind) {
        SCOPED_TRACE("obstacle type " + std::to_string(kind));
        // A kind that was never placed gets an empty set from operator[], so it counts as 0 levels
        // and fails here.
        EXPECT_GE(levelsOfKind[kind].size(), 2u);
        const bool common = kind <= 3;
        if (!common) {
            // A strict majority without division: 5 of 9 gives 10 > 9 and passes, 4 of 8 gives 8 >
            // 8 and fails.
            EXPECT_GT(2 * inOwnLocation[kind], placed[kind]) << "mostly outside its location";
        }
    }
    // Equality of sets works both ways: it fails when a listed value is never used and when an
    // unlisted one turns up.
    EXPECT_EQ(rules, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(distances, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
    // Starts at 1, so the first location need not use all three stands.
    for (std::size_t location = 1; location < kLocations.size(); ++location) {
        EXPECT_EQ(standsOfLocation[location], (std::set<int>{0, 1, 2})) << kLocations[location].name;
    }
    EXPECT_TRUE(obstacleOnAFirstStep);
}

}  // namespace
}  // namespace content
