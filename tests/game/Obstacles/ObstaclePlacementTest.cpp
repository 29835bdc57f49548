/*
 * Checks where each kind of obstacle places itself by default, from the player's column, the
 * stand, the aim point and the step distance. Each table row pairs a factory with its inputs and
 * expected point, and one parameterised body runs them all. A second table asks for distances
 * outside the apex data and checks the exact error text. The last test puts several placements
 * through one prototype, a failed one among them, to show that no input leaks from one call into
 * the next.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/Obstacles/Common/CenteredObstacle.h"
#include "game/Obstacles/Common/ClassicObstacle.h"
#include "game/Obstacles/Unique/BirdsRow.h"
#include "game/Obstacles/Unique/Boards.h"
#include "game/Obstacles/Unique/Candy.h"
#include "game/Obstacles/Unique/CandyBracelet.h"
#include "game/Obstacles/Unique/Fan.h"
#include "game/Obstacles/Unique/Helix.h"
#include "game/Obstacles/Unique/JumpingGuy.h"
#include "game/Obstacles/Unique/Plank.h"
#include "game/Obstacles/Unique/PlankWithRing.h"
#include "game/Obstacles/Unique/Rainbow.h"
#include "game/Obstacles/Unique/RoundRingWall.h"
#include "game/Obstacles/Unique/Shark.h"
#include "game/Obstacles/Unique/SlowmoTrigger.h"
#include "game/Obstacles/Unique/SpaceShip.h"
#include "game/Obstacles/Unique/WindmillScrew.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles {
namespace {

using platform::Vector3;

// Templates answer placements from their prototypes, outside any scene; so do these.
using Make = std::function<std::shared_ptr<Obstacle>()>;

// Returns a factory rather than an obstacle, so each test body builds its own fresh instance when
// it runs and no state passes between cases.
template <class T>
Make Plain() {
    return [] { return std::make_shared<T>(); };
}

// For kinds whose height depends on the authored yOffset. ClassicObstacle adds it to the column
// height and the apex height, while CenteredObstacle takes it as the height itself: with 2.0 at
// distance 6 the expected y is 2.0, not 6.2.
template <class T>
Make WithYOffset(float yOffset) {
    // The offset is captured by value because the factory outlives this call; a reference to the
    // parameter would dangle.
    return [yOffset] {
        auto obstacle = std::make_shared<T>();
        obstacle->yOffset = yOffset;
        return obstacle;
    };
}

// The stand sits 9 m beyond the column so that nothing placed from it passes for a rule that reads
// another input; the aim point is off the level's line so that its x counts.
constexpr Vector3 kStand{0.0f, 0.0f, 19.0f};
// Several rows expect exactly this point, whatever the distance. It matches none of the apex
// results in the table, so a kind that used the wrong rule could not pass by coincidence.
constexpr Vector3 kAim{0.25f, 3.2f, 18.5f};

// One row of the table. For an apex kind, expected is the player's position plus the throw's
// forward distance in z and its height in y. ClassicRaisedAboveAnElevatedColumn, at distance 4,
// gives z 20 + 1.4 = 21.4 and y 1.0 + 3.7 + 1.5 = 6.2, with x kept at 0.5.
struct PlacementCase {
    const char* name;
    Make make;
    Vector3 player;
    int distance;
    // Not every kind uses the apex as it is: WindmillScrew hangs 0.7 below it (4.2 - 0.7 = 3.5),
    // JumpingGuy stands at y 0 and 1.5 ahead of the player, and Shark keeps the column's height
    // 3.5 ahead.
    Vector3 expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class ObstaclePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Runs once per row. The stand and aim point are the same for every row, so the differences in
// results come from the kind, its offset, the player's position and the distance.
TEST_P(ObstaclePlacementTest, DefaultPositionFollowsTheKindsRule) {
    const PlacementCase& c = GetParam();
    const std::shared_ptr<Obstacle> obstacle = c.make();
    platform::testing::ExpectNear(obstacle->GetDefaultSpawnPosition(c.player, kStand, kAim, c.distance),
                                  c.expected, 1e-5f);
}

// Apex of the reference throw, (forward, height) by distance: 4 (1.4, 3.7), 5 (1.8, 3.9),
// 6 (2.4, 4.2), 7 (2.94, 4.6), 8 (3.44, 5.0), 9 (3.96, 5.8), 10 (4.2, 6.6).
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ObstaclePlacementTest,
    ::testing::Values(
        PlacementCase{
            "ClassicAtTheApex", WithYOffset<Common::ClassicObstacle>(0.0f), {0, 0, 10}, 6, {0, 4.2f, 12.4f}},
        PlacementCase{"ClassicRaisedAboveAnElevatedColumn",
                      WithYOffset<Common::ClassicObstacle>(1.5f),
                      {0.5f, 1.0f, 20.0f},
                      4,
                      {0.5f, 6.2f, 21.4f}},
        PlacementCase{"CenteredAtItsOwnHeight",
                      WithYOffset<Common::CenteredObstacle>(2.0f),
                      {0, 0, 10},
                      6,
                      {0, 2.0f, 12.4f}},
        PlacementCase{"CenteredIgnoresTheColumnHeight",
                      WithYOffset<Common::CenteredObstacle>(2.0f),
                      {0.5f, 1.5f, 10.0f},
                      10,
                      {0.5f, 2.0f, 14.2f}},
        PlacementCase{"BirdsRow", Plain<Unique::BirdsRow>(), {0, 0, 10}, 8, {0, 5.0f, 13.44f}},
        PlacementCase{"Candy", Plain<Unique::Candy>(), {0, 0, 10}, 5, {0, 3.9f, 11.8f}},
        PlacementCase{"CandyBracelet", Plain<Unique::CandyBracelet>(), {0, 0, 10}, 7, {0, 4.6f, 12.94f}},
        PlacementCase{"Fan", Plain<Unique::Fan>(), {0, 0, 10}, 9, {0, 5.8f, 13.96f}},
        PlacementCase{"Plank", Plain<Unique::Plank>(), {0, 1.0f, 0}, 4, {0, 4.7f, 1.4f}},
        PlacementCase{"PlankWithRing", Plain<Unique::PlankWithRing>(), {0, 0, 10}, 10, {0, 6.6f, 14.2f}},
        PlacementCase{"Rainbow", Plain<Unique::Rainbow>(), {0, 0, 10}, 6, {0, 4.2f, 12.4f}},
        PlacementCase{"SlowmoTrigger", Plain<Unique::SlowmoTrigger>(), {0, 0, 10}, 8, {0, 5.0f, 13.44f}},
        PlacementCase{"SpaceShip", Plain<Unique::SpaceShip>(), {0, 0, 10}, 5, {0, 3.9f, 11.8f}},
        PlacementCase{
            "WindmillScrewBelowTheApex", Plain<Unique::WindmillScrew>(), {0, 0, 10}, 6, {0, 3.5f, 12.4f}},
        PlacementCase{"BoardsShortStep", Plain<Unique::Boards>(), {0, 0, 10}, 4, kAim},
        PlacementCase{"BoardsLongStep", Plain<Unique::Boards>(), {0, 0, 10}, 10, kAim},
        // The aim point needs no apex, so no table either.
        PlacementCase{"BoardsBeyondTheTables", Plain<Unique::Boards>(), {0, 0, 10}, 12, kAim},
        PlacementCase{"HelixShortStep", Plain<Unique::Helix>(), {0, 0, 10}, 4, kAim},
        PlacementCase{"HelixMidStep", Plain<Unique::Helix>(), {0, 1.0f, 10}, 7, kAim},
        PlacementCase{"RoundRingWallMidStep", Plain<Unique::RoundRingWall>(), {0, 0, 10}, 6, kAim},
        PlacementCase{"RoundRingWallLongStep", Plain<Unique::RoundRingWall>(), {0, 0, 10}, 10, kAim},
        PlacementCase{"JumpingGuyOnTheGround", Plain<Unique::JumpingGuy>(), {0, 0, 10}, 6, {0, 0, 11.5f}},
        PlacementCase{"JumpingGuyOnTheGroundBelowAHighColumn",
                      Plain<Unique::JumpingGuy>(),
                      {0.5f, 2.5f, 10},
                      9,
                      {0.5f, 0, 11.5f}},
        PlacementCase{
            "SharkAtTheColumnsHeight", Plain<Unique::Shark>(), {0.5f, 1.2f, 10}, 6, {0.5f, 1.2f, 13.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row needs only a distance, since the other inputs are fixed in the test body. The tables cover
// 4 to 10, and the rows take 3 and 11, just outside either end, and 0.
struct OutOfTablesCase {
    const char* name;
    Make make;
    int distance;
};
void PrintTo(const OutOfTablesCase& c, std::ostream* os) {
    *os << c.name;
}

class ObstacleOutOfTablesTest : public ::testing::TestWithParam<OutOfTablesCase> {};

// The level build stops on this error, so it must come out of the placement unchanged.
TEST_P(ObstacleOutOfTablesTest, ApexPlacementOutsideTheTablesRaisesTheTablesError) {
    // A try block is used instead of EXPECT_THROW because the message is compared as well as the
    // type. An exception of another type is not caught here and GoogleTest reports it as a
    // failure.
    const OutOfTablesCase& c = GetParam();
    const std::shared_ptr<Obstacle> obstacle = c.make();
    try {
        obstacle->GetDefaultSpawnPosition({0, 0, 10}, kStand, kAim, c.distance);
        // Reached only when the call returns normally; without this line a placement that raised
        // nothing would pass.
        ADD_FAILURE() << "no error for distance " << c.distance;
    } catch (const std::runtime_error& error) {
        // The text carries the requested distance, so for 11 it must read "No table data for step
        // distance = 11!".
        EXPECT_EQ(std::string(error.what()),
                  "No table data for step distance = " + std::to_string(c.distance) + "!");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ObstacleOutOfTablesTest,
    ::testing::Values(OutOfTablesCase{"ClassicTooShort", WithYOffset<Common::ClassicObstacle>(0.0f), 3},
                      OutOfTablesCase{"CenteredTooLong", WithYOffset<Common::CenteredObstacle>(2.0f), 11},
                      OutOfTablesCase{"WindmillScrewZero", Plain<Unique::WindmillScrew>(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The prototype is shared by every placement of the kind: the last inputs alone decide, and its
// authored fields stay as they were.
TEST(ObstaclePlacementContextTest, ASecondPlacementAnswersForItsOwnInputsOnly) {
    Common::ClassicObstacle prototype;
    prototype.yOffset = 0.5f;
    // The result is dropped on purpose. Every input differs from those of the next call, so
    // anything left over would show: this placement comes to (0.5, 8.1, 8.2).
    prototype.GetDefaultSpawnPosition({0.5f, 1.0f, 4.0f}, {0, 0, 14}, {0, 3, 13.5f}, 10);
    const Vector3 second = prototype.GetDefaultSpawnPosition({0, 0, 20}, {0, 0, 26}, {0, 3, 25.5f}, 6);
    // Distance 6 gives z 20 + 2.4 = 22.4 and y 0 + 4.2 + 0.5 = 4.7.
    platform::testing::ExpectNear(second, {0, 4.7f, 22.4f}, 1e-5f);
    EXPECT_EQ(prototype.yOffset, 0.5f);

    // A failed placement still records its inputs, as the level build stops there anyway; the next
    // good one is unaffected by it.
    EXPECT_THROW(prototype.GetDefaultSpawnPosition({0, 0, 30}, {0, 0, 42}, {0, 3, 41.5f}, 12),
                 std::runtime_error);
    // Same inputs as the second placement, now after a failure, so the answer has to match that
    // earlier result.
    platform::testing::ExpectNear(prototype.GetDefaultSpawnPosition({0, 0, 20}, {0, 0, 26}, {0, 3, 25.5f}, 6),
                                  second, 1e-6f);
}

}  // namespace
}  // namespace VALMOR::Obstacles
