/*
 * Builds levels from small configurations and checks which parts come out, where they stand and
 * what they hang under. Each test takes a fresh rig, which owns the engine, the services and the
 * templates, edits the level it returns and passes it to the builder. Steps are laid end to end
 * along z, so expected positions are running sums of the step distances. Obstacle placement is
 * checked by a table with one row or more per rule, all on the same second step. An obstacle kind
 * without a template is skipped with a warning, while an unknown stand type or placement rule
 * throws.
 */
#include "game/LevelServices/LevelBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/LevelServices/LevelRig.h"
#include "game/PlayerSystems/Player.h"
#include "game/StandSystems/Stand.h"
#include "platform/log/LogCapture.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using Core::ConfigAssets::StepObstacle;
using platform::Vector3;
using platform::testing::ExpectNear;
using testing::LevelRig;
using testing::MarkerObstacle;
using PosType = StepObstacle::PosType;

class LevelBuilderTest : public ::testing::Test {
protected:
    LevelRig rig;
};

TEST_F(LevelBuilderTest, ALevelWithoutStepsIsThePlayerOnItsColumnAtTheOrigin) {
    // With no distances the level has no steps, which leaves just the player and its start column.
    const LevelBuilder::BuiltLevelData built = rig.builder->BuildLevel(rig.Level({}));

    ASSERT_TRUE(built.Player);
    ASSERT_TRUE(built.PlayerStartColumn);
    EXPECT_TRUE(built.LevelStepPartsList.empty());
    ExpectNear(built.Player->transform().position(), Vector3(0.0f));
    ExpectNear(built.PlayerStartColumn->transform().position(), Vector3(0.0f));
    // Inside the level instance, beside the builder.
    platform::Transform* parts = built.Player->transform().parent();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->gameObject().name(), "LevelParts");
    EXPECT_EQ(parts->parent(), &rig.levelRoot->transform());
    EXPECT_EQ(built.PlayerStartColumn->transform().parent(), parts);
}

TEST_F(LevelBuilderTest, StepsFollowEachOtherAlongZAndGetTheirStepsPositions) {
    const LevelBuilder::BuiltLevelData built = rig.builder->BuildLevel(rig.Level({10, 12}));

    ASSERT_EQ(built.LevelStepPartsList.size(), 2u);
    // Running sums of the distances: the first step spans 0 to 10 and the second 10 to 10 + 12 =
    // 22.
    const float ends[] = {10.0f, 22.0f};
    const float starts[] = {0.0f, 10.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const LevelBuilder::LevelStepParts& step = built.LevelStepPartsList[i];
        EXPECT_FLOAT_EQ(step.StepDistance, ends[i] - starts[i]);
        ExpectNear(step.Stand->transform().position(), Vector3(0, 0, ends[i]));
        ExpectNear(step.Column->transform().position(), Vector3(0, 0, ends[i]));
        // Spawned with identity rotation, whatever the template root's own turn.
        ExpectNear(step.Column->transform().eulerAngles(), Vector3(0.0f));
        ASSERT_EQ(step.Obstacles.size(), 1u);
        // The marker's default is half-way along its step, at ring height 3 plus 0.5: z = 5 for
        // the first step and 16 for the second, both at y = 3.5.
        ExpectNear(
            step.Obstacles[0]->transform().position(),
            Vector3(0, LevelRig::kRingHeight + LevelRig::kMarkerYOffset, 0.5f * (starts[i] + ends[i])));
    }
}

// One placement on the second step of a level of distances 10 and 12: the player's column is at
// z = 10, the stand at z = 22 and its aim point 3 m above it.
struct PlacementCase {
    std::string name;
    StepObstacle obstacle;
    Vector3 expected;
};

// Sets only the kind and the rule; each case then fills in the fields that its rule reads.
StepObstacle Placement(PosType type) {
    StepObstacle obstacle;
    obstacle.ObstacleType = LevelRig::kMarkerKind;
    obstacle.PositionType = type;
    return obstacle;
}

std::vector<PlacementCase> PlacementCases() {
    std::vector<PlacementCase> cases;
    auto add = [&](std::string name, StepObstacle o, Vector3 expected) {
        cases.push_back({std::move(name), o, expected});
    };
    // Half-way between column and stand: (10 + 22) / 2 = 16, at height 3 + 0.5.
    add("DefaultForPrefab", Placement(PosType::DefaultForPrefab), {0, 3.5f, 16});
    StepObstacle half = Placement(PosType::Percentage);
    // A share of the way from the player to the stand: 10 + 0.5 * 12 = 16. The height is separate
    // and becomes y as it is.
    half.Percentage = 50;
    half.PercentageHeight = 2;
    add("Percentage50Height2", half, {0, 2, 16});
    StepObstacle beyond = Placement(PosType::Percentage);
    // Unclamped, 150 percent would land at z = 28, beyond the stand.
    beyond.Percentage = 150;
    add("Percentage150ClampsToTheStand", beyond, {0, 0, 22});
    StepObstacle before = Placement(PosType::Percentage);
    // Unclamped, this would land at z = 10 - 2.4 = 7.6, behind the player.
    before.Percentage = -20;
    add("PercentageMinus20ClampsToThePlayer", before, {0, 0, 10});
    StepObstacle fromPlayer = Placement(PosType::MetersFromPlayer);
    fromPlayer.MetersFromPlayer = 1.5f;
    add("MetersFromPlayer", fromPlayer, {0, 0, 11.5f});
    StepObstacle fromStand = Placement(PosType::MetersFromStand);
    // The sign is kept, so a negative distance lies on the player's side of the stand: 22 - 3 =
    // 19.
    fromStand.MetersFromStand = -3;
    add("MetersFromStand", fromStand, {0, 0, 19});
    StepObstacle vPlayer = Placement(PosType::VectorFromPlayer);
    vPlayer.VectorFromPlayer = {1, 2, 3};
    add("VectorFromPlayer", vPlayer, {1, 2, 13});
    StepObstacle vStand = Placement(PosType::VectorFromStand);
    vStand.VectorFromStand = {0, 1, -2};
    add("VectorFromStand", vStand, {0, 1, 20});
    StepObstacle vTarget = Placement(PosType::VectorFromTarget);
    // Measured from the aim point (0, 3, 22), not from the stand's foot, so y comes to 4.
    vTarget.VectorFromTarget = {0, 1, 0};
    add("VectorFromTarget", vTarget, {0, 4, 22});
    return cases;
}

class LevelBuilderPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    LevelRig rig;
};

TEST_P(LevelBuilderPlacementTest, PutsTheObstacleWhereItsRuleSays) {
    // The 0 leaves both steps without generated obstacles, so the one assigned below is the only
    // obstacle in the level.
    Core::ConfigAssets::SO_Level level = rig.Level({10, 12}, 0);
    level.LevelSteps[1].Obstacles = {GetParam().obstacle};

    const LevelBuilder::BuiltLevelData built = rig.builder->BuildLevel(level);

    ASSERT_EQ(built.LevelStepPartsList[1].Obstacles.size(), 1u);
    const Obstacles::Obstacle& placed = *built.LevelStepPartsList[1].Obstacles[0];
    ExpectNear(placed.transform().position(), GetParam().expected);
    ExpectNear(placed.transform().eulerAngles(), Vector3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelBuilderPlacementTest, ::testing::ValuesIn(PlacementCases()),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(LevelBuilderTest, TheDefaultRuleIsAskedOfTheTemplateWithTheStepsContext) {
    Core::ConfigAssets::SO_Level level = rig.Level({10, 12}, 0);
    level.LevelSteps[1].Obstacles = {Placement(PosType::DefaultForPrefab)};

    rig.builder->BuildLevel(level);

    // The template's prototype answers the default-position question, and it still holds the
    // context of the last request, so it can be read after the build.
    const auto* prototype = rig.templates.obstacleTemplate.Prototype<MarkerObstacle>();
    ASSERT_NE(prototype, nullptr);
    const Obstacles::Obstacle::SpawnContextData& context = prototype->SpawnContext();
    ExpectNear(context.PlayerPos, Vector3(0, 0, 10));
    ExpectNear(context.StandPos, Vector3(0, 0, 22));
    ExpectNear(context.RingPos, Vector3(0, 3, 22));
    // The step's own length, not the 22 m covered since the start of the level.
    EXPECT_EQ(context.LevelDistance, 12);
}

TEST_F(LevelBuilderTest, APlacementWithoutTemplateIsSkippedWithAWarningNamingLevelStepAndKind) {
    platform::LogCapture log;
    const platform::Template levelTemplate(
        "Level_07", [](platform::Engine& e) -> platform::GameObject& { return e.CreateObject("Level_07"); });
    Core::ConfigAssets::SO_Level level = rig.Level({6, 8}, 0);
    // Gives the level the name that the warnings quote. The level keeps a plain pointer, so
    // levelTemplate has to outlive the build.
    level.LevelPrefab = &levelTemplate;
    level.LevelSteps[0].Obstacles = {Placement(PosType::MetersFromPlayer)};
    level.LevelSteps[0].Obstacles[0].ObstacleType = testing::ObstacleType::UNKNOWN;
    level.LevelSteps[1].Obstacles = {Placement(PosType::MetersFromPlayer),
                                     Placement(PosType::MetersFromStand)};
    // The rig's dictionary holds only the marker kind, so UNKNOWN finds no template.
    level.LevelSteps[1].Obstacles[0].ObstacleType = testing::ObstacleType::UNKNOWN;

    const LevelBuilder::BuiltLevelData built = rig.builder->BuildLevel(level);

    EXPECT_TRUE(built.LevelStepPartsList[0].Obstacles.empty());
    ASSERT_EQ(built.LevelStepPartsList[1].Obstacles.size(), 1u) << "the rest of the step is built";
    // The second step's stand is at 6 + 8 = 14, and the surviving obstacle is placed 0 m from it.
    ExpectNear(built.LevelStepPartsList[1].Obstacles[0]->transform().position(), Vector3(0, 0, 14));
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
        if (line.level == platform::LogLevel::Warning) warnings.push_back(line.text);
    }
    // Comparing the whole list also fixes the order and rules out further warnings. Steps count
    // from 0, and the kind is printed as its number.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "ObstaclePrefab == null!!! Level Level_07, step 0, ObstacleType 0",
                            "ObstaclePrefab == null!!! Level Level_07, step 1, ObstacleType 0",
                        }));
}

TEST_F(LevelBuilderTest, AnUnknownStandTypeOrPositionRuleStopsTheBuild) {
    Core::ConfigAssets::SO_Level noStand = rig.Level({6});
    // The rig's settings hold a template for Simple alone, so this type has none to spawn.
    noStand.LevelSteps[0].Stand = StandSystems::StandType::SimpleUpDown;
    EXPECT_THROW(rig.builder->BuildLevel(noStand), std::out_of_range);

    Core::ConfigAssets::SO_Level badRule = rig.Level({6}, 0);
    // 42 matches none of the builder's rules. Unlike a missing obstacle template, this ends the
    // build with an exception.
    badRule.LevelSteps[0].Obstacles = {Placement(static_cast<PosType>(42))};
    EXPECT_THROW(rig.builder->BuildLevel(badRule), std::out_of_range);
}

}  // namespace
}  // namespace VALMOR::LevelServices
