/*
 * Loads the folder named by HOOPS_SOURCE_CONTENT_DIR with the registered templates and requires a
 * report without problems. It then walks the levels and their steps, checks sizes and distances on
 * the way, and gathers the stands, position rules and background colours in sets that are judged
 * after the loop.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"

namespace VALMOR::Core::ConfigAssets {
namespace {

TEST(ShippedContentTest, ValidatesCleanAndPlaysWithinTheThrowGeometry) {
    ContentLibrary library;
    // Must come before Load, which looks up template names in the library.
    content::RegisterTemplates(library);
    const ContentLoader::Result result = ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, library);
    ASSERT_TRUE(result.report.ok()) << result.report.Text();

    const auto& levels = result.pack->BasicSettings->GameLevels();
    EXPECT_GE(levels.size(), 5u);
    std::set<StandSystems::StandType> stands;
    std::set<StepObstacle::PosType> rules;
    // Holds red, green and blue without alpha, so two levels that differ in alpha alone count as
    // one colour and fail the last check.
    std::set<std::tuple<float, float, float>> backgrounds;
    for (const auto& level : levels) {
        EXPECT_GE(level->LevelSteps.size(), 2u);
        EXPECT_LE(level->LevelSteps.size(), 5u);
        for (const LevelStep& step : level->LevelSteps) {
            // The apex tables cover whole distances 4 to 10.
            EXPECT_GE(step.Distance, 4);
            EXPECT_LE(step.Distance, 10);
            stands.insert(step.Stand);
            for (const StepObstacle& obstacle : step.Obstacles) rules.insert(obstacle.PositionType);
        }
        const platform::Color& bg = level->LevelEnvironmentConfig->LevelColorsSet->BackgroundColor;
        backgrounds.emplace(bg.r, bg.g, bg.b);
    }
    EXPECT_EQ(stands.size(), 3u) << "every stand type is used";
    EXPECT_GE(rules.size(), 3u) << "placements try several position rules";
    EXPECT_EQ(backgrounds.size(), levels.size()) << "each level has its own colours";
}

}  // namespace
}  // namespace VALMOR::Core::ConfigAssets
