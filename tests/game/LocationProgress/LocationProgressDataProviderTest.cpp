/*
 * Checks how a level index is turned into a current picture, a next picture and a step inside the
 * location. Each row of the table feeds one call of DataForLevel and states all three results; a
 * separate test covers a picture list that is too short. The expected values take six levels to a
 * location, so level 13 gives location 13 / 6 = 2 and step 13 % 6 = 1.
 */
#include "game/LocationProgress/LocationProgressDataProvider.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace VALMOR::LocationProgress {
namespace {

struct LocationCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    int levelIndex;
    int realLevelsCount;
    std::vector<std::string> sprites;
    std::string current;
    std::string next;
    int step;
};

class LocationProgressDataProviderArithmetic : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationProgressDataProviderArithmetic, PlacesTheLevelInItsLocation) {
    const LocationCase& c = GetParam();
    const LevelLocationData data =
        LocationProgressDataProvider::DataForLevel(c.levelIndex, c.realLevelsCount, c.sprites);
    EXPECT_EQ(data.CurrentLocationSprite, c.current);
    EXPECT_EQ(data.NextLocationSprite, c.next);
    EXPECT_EQ(data.CurrentStep, c.step);
}

const std::vector<std::string> kThree{"city", "clouds", "desert"};

// For looped rows the real level is 1 + (index - n) % (n - 1). With n = 18, index 34 gives 1 + 16
// = 17, the last level, and index 35 gives 1 again. A pack of one level has no such range, and its
// row expects level 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, LocationProgressDataProviderArithmetic,
    ::testing::Values(
        LocationCase{"FirstLevel", 0, 18, kThree, "city", "clouds", 0},
        LocationCase{"LastOfTheFirstLocation", 5, 18, kThree, "city", "clouds", 5},
        LocationCase{"FirstOfTheSecondLocation", 6, 18, kThree, "clouds", "desert", 0},
        LocationCase{"LastLocationIsFollowedByTheFirst", 13, 18, kThree, "desert", "city", 1},
        LocationCase{"LastLevelOfThePack", 17, 18, kThree, "desert", "city", 5},
        // After the first pass the levels loop over 1..n-1, so level 0's part is never current again.
        LocationCase{"FirstLoopedLevelIsRealLevelOne", 18, 18, kThree, "city", "clouds", 1},
        LocationCase{"LoopedLastLevel", 34, 18, kThree, "desert", "city", 5},
        LocationCase{"SecondLoopStartsAtRealLevelOne", 35, 18, kThree, "city", "clouds", 1},
        // A pack that ends partway through a location.
        LocationCase{"ShortLastLocation", 7, 8, std::vector<std::string>{"city", "clouds"}, "clouds", "city",
                     1},
        LocationCase{"ShortLastLocationLooped", 8, 8, std::vector<std::string>{"city", "clouds"}, "city",
                     "clouds", 1},
        LocationCase{"OneLocationIsItsOwnNext", 3, 6, std::vector<std::string>{"city"}, "city", "city", 3},
        LocationCase{"SingleLevelPackStaysOnIt", 40, 1, std::vector<std::string>{"city"}, "city", "city", 0},
        // Pictures beyond the reached locations are never needed for the wrap.
        LocationCase{"SpareLocationIsTheNextOne", 6, 12, kThree, "clouds", "desert", 0}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// Level 6 falls in location 6 / 6 = 1, while a list with one picture ends at index 0.
TEST(LocationProgressDataProviderTest, MissingPictureForTheReachedLocationIsAContentError) {
    const std::vector<std::string> one{"city"};
    EXPECT_THROW(LocationProgressDataProvider::DataForLevel(6, 12, one), std::out_of_range);
}

}  // namespace
}  // namespace VALMOR::LocationProgress
