#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/Core/ConfigAssets/ContentFixture.h"
#include "game/Core/ConfigAssets/ContentLoader.h"

namespace VALMOR::Core::ConfigAssets {
namespace {

// The template names the shipped content may refer to; the content templates register them.
platform::TemplateLibrary ShippedNames() {
    platform::TemplateLibrary library;
    ContentFixture::Register(library, {"Level_01",
                                       "Level_02",
                                       "Level_03",
                                       "Level_04",
                                       "Level_05",
                                       "Column",
                                       "Player",
                                       "Ball",
                                       "Stand_Simple",
                                       "Stand_SimpleUpDown",
                                       "Stand_SimpleForward",
                                       "Background_City",
                                       "HeadWear_CapBlue",
                                       "Obstacle_SlowMotionTrigger",
                                       "Obstacle_Boards",
                                       "Obstacle_Helix",
                                       "Obstacle_BirdsRow",
                                       "Obstacle_Crane",
                                       "Obstacle_SpaceShip",
                                       "Obstacle_Fan",
                                       "Obstacle_HotAirBalloon",
                                       "Obstacle_Rainbow",
                                       "Obstacle_Shark",
                                       "Obstacle_Plank",
                                       "Obstacle_PlankWithRing",
                                       "Obstacle_RoundRingWall",
                                       "Obstacle_Windmill",
                                       "Obstacle_WindmillSlow",
                                       "Obstacle_WindmillHalf",
                                       "Obstacle_WindmillHalfSlow",
                                       "Obstacle_Candies",
                                       "Obstacle_Bracelet",
                                       "Obstacle_JumpingGuy",
                                       "Obstacle_Cones",
                                       "Obstacle_Gate",
                                       "Obstacle_RoadSigns",
                                       "Obstacle_PlankWithRing_V2",
                                       "Obstacle_PlankWithRing_V3"});
    return library;
}

TEST(ShippedContentTest, ValidatesCleanAndPlaysWithinTheThrowGeometry) {
    const platform::TemplateLibrary library = ShippedNames();
    const ContentLoader::Result result = ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, library);
    ASSERT_TRUE(result.report.ok()) << result.report.Text();

    const auto& levels = result.pack->BasicSettings->GameLevels();
    EXPECT_GE(levels.size(), 5u);
    std::set<StandSystems::StandType> stands;
    std::set<StepObstacle::PosType> rules;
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
