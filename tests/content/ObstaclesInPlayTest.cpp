#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ObstacleTemplates.h"
#include "support/BotRun.h"
#include "support/ScratchDirectory.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using Type = VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType;

// Kinds that leave a way through only now and then: a perfect throw that does not wait for the gap
// may be lost to them.
bool OpensGapsInTime(Type type) {
    switch (type) {
        case Type::City_BirdsRow:
        case Type::Islands_Windmill:
        case Type::Islands_WindmillSlow:
        case Type::Islands_WindmillHalf:
        case Type::Islands_WindmillHalfSlow:
        case Type::Parking_Gate:
        case Type::Tribunes_JumpingGuy:
            return true;
        default:
            return false;
    }
}

// The shipped content with its levels replaced by one level per kind: steps of 4, 6, 8 and 10 m, the
// kind on each at its default place, a budget of 12 balls.
class ObstaclesInPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(HOOPS_SOURCE_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        nlohmann::json pack{{"GameLevels", nlohmann::json::array()}};
        int index = 0;
        for (const ObstacleKind& kind : ObstacleKinds()) {
            nlohmann::json steps = nlohmann::json::array();
            for (const int distance : {4, 6, 8, 10}) {
                steps.push_back(
                    {{"Distance", distance},
                     {"Stand", 0},
                     {"Obstacles", {{{"ObstacleType", static_cast<int>(kind.type)}, {"PositionType", 0}}}}});
            }
            const int environment = index++ % 5 + 1;
            const nlohmann::json level{
                {"LevelEnvironmentConfig", "environments/level_0" + std::to_string(environment) + ".json"},
                {"LevelPrefab", "Level_0" + std::to_string(environment)},
                {"BallsLimit", 12},
                {"LevelSteps", steps}};
            const std::string file = std::string("levels/") + kind.templateName + ".json";
            std::ofstream(dir / "content" / file) << level.dump();
            pack["GameLevels"].push_back(file);
        }
        std::ofstream(dir / "content" / "levels_pack.json") << pack.dump();
    }

    // The bot's summary of playing the level of the kind at `position` (one-based) in a fresh save.
    nlohmann::json Play(int position) {
        const fs::path data = dir / ("data" + std::to_string(position));
        return support::PlayBot({.dataDir = data, .startLevel = position, .contentDir = dir / "content"});
    }

    platform::ScratchDirectory dir;
};

TEST_F(ObstaclesInPlayTest, ThePerfectBotGetsPastEveryKindOnEveryStepLength) {
    int position = 0;
    for (const ObstacleKind& kind : ObstacleKinds()) {
        SCOPED_TRACE(kind.kindName);
        const nlohmann::json summary = Play(++position);
        EXPECT_EQ(summary["levels_won"], 1) << summary.dump();
        // Still kinds, and kinds whose motion never closes the path, cost no ball.
        if (!OpensGapsInTime(kind.type)) {
            EXPECT_EQ(summary["misses"], 0) << summary.dump();
        }
    }
}

TEST_F(ObstaclesInPlayTest, TheBotWinsALevelOfARingWallAWindmillAndAFanEndToEnd) {
    const auto step = [](int distance, Type type) {
        return nlohmann::json{
            {"Distance", distance},
            {"Stand", 0},
            {"Obstacles", {{{"ObstacleType", static_cast<int>(type)}, {"PositionType", 0}}}}};
    };
    const nlohmann::json level{
        {"LevelEnvironmentConfig", "environments/level_03.json"},
        {"LevelPrefab", "Level_03"},
        {"BallsLimit", 6},
        {"LevelSteps",
         {step(6, Type::Islands_RoundRingWall), step(7, Type::Islands_Windmill), step(8, Type::Clouds_Fan)}}};
    std::ofstream(dir / "content" / "levels" / "three.json") << level.dump();
    std::ofstream(dir / "content" / "levels_pack.json") << R"({"GameLevels": ["levels/three.json"]})";
    const nlohmann::json summary = Play(1);
    EXPECT_EQ(summary["levels_won"], 1) << summary.dump();
    EXPECT_EQ(summary["clear_shots"].get<int>() + summary["dirty_shots"].get<int>(), 3) << summary.dump();
}

}  // namespace
}  // namespace content
