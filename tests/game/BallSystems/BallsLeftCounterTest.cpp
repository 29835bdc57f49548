/*
 * Plays sequences of misses against a counter with a budget of three balls and checks, after each
 * miss, the count left and the running totals of the two announcements. SetUp builds the counter
 * in a level scope and subscribes to it before injection. The parameterised test then feeds in the
 * misses one by one and compares three recorded vectors with those of the case.
 */
#include "game/BallSystems/BallsLeftCounter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/LevelBuild.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::BallSystems {
namespace {

// One miss: the ball was a fireball or not.
enum class Miss { Normal, Fireball };

struct BudgetCase {
    const char* name;
    bool loseImmediatelyOnZero;
    std::vector<Miss> misses;
    // After each miss: the count, how many times the loss was announced so far, and how many times
    // the count was said to change so far (the one at creation included).
    std::vector<int> counts;
    // Running totals, not per-miss flags: {0, 0, 0, 1, 2} means that the fourth and the fifth miss
    // each announced a loss.
    std::vector<int> losses;
    std::vector<int> changes;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
    *os << c.name;
}

// The first fixture level (BallsLimit 3), with a budget injected from its scope.
class BallsLeftCounterArithmetic : public ::testing::TestWithParam<BudgetCase> {
protected:
    void SetUp() override {
        platform::Engine& engine = game.engine();
        const support::LevelBuild build(game);
        platform::GameObject& object = engine.CreateObject("BallsLeftCounter", &build.root());
        counter = &object.AddComponent<BallsLeftCounter>();
        counter->loseImmediatelyOnZero = GetParam().loseImmediatelyOnZero;
        // Subscribed before InjectTree, because the announcement made at creation has to reach
        // this handler; the test's first check on `changes` expects it.
        counter->OnBallsAmountChanged.Subscribe([this] { ++changes; });
        counter->OnAllBallsLost.Subscribe([this] { ++losses; });
        build.scope().InjectTree(object);
    }

    // Declared before `game`, which takes its path: members are destroyed in reverse order, so the
    // directory outlasts the game.
    platform::ScratchDirectory dir;
    scenarios::ScenarioGame game{dir.Path()};
    BallsLeftCounter* counter = nullptr;
    int changes = 0;
    int losses = 0;
};

TEST_P(BallsLeftCounterArithmetic, EachNormalMissTakesABallUntilTheBudgetIsExhausted) {
    const BudgetCase& c = GetParam();
    ASSERT_EQ(counter->BallsLeft(), 3) << "the level's BallsLimit";
    ASSERT_EQ(changes, 1) << "announced at creation";
    std::vector<int> counts;
    std::vector<int> lossesSoFar;
    std::vector<int> changesSoFar;
    for (Miss miss : c.misses) {
        counter->AtBallMissed(miss == Miss::Fireball);
        counts.push_back(counter->BallsLeft());
        lossesSoFar.push_back(losses);
        changesSoFar.push_back(changes);
    }
    // Vector equality also compares lengths, so each expected list needs one entry per miss.
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(lossesSoFar, c.losses);
    EXPECT_EQ(changesSoFar, c.changes);
}

constexpr Miss N = Miss::Normal;
constexpr Miss F = Miss::Fireball;

// With the flag off, the third miss brings the count to 0, and the fourth and fifth each announce
// a loss and a change although the count stays 0. With it on, the third miss loses and the fourth
// announces no second loss. Fireball misses move none of the three values.
INSTANTIATE_TEST_SUITE_P(
    Budgets, BallsLeftCounterArithmetic,
    ::testing::Values(
        BudgetCase{"LossWithTheMissAfterZero",
                   false,
                   {N, N, N, N, N},
                   {2, 1, 0, 0, 0},
                   {0, 0, 0, 1, 2},
                   {2, 3, 4, 5, 6}},
        BudgetCase{"LossAsTheCountReachesZero", true, {N, N, N, N}, {2, 1, 0, 0}, {0, 0, 1, 1}, {2, 3, 4, 5}},
        BudgetCase{"FireballMissesAreFree",
                   false,
                   {F, N, F, F, N},
                   {3, 2, 2, 2, 1},
                   {0, 0, 0, 0, 0},
                   {1, 2, 2, 2, 3}},
        BudgetCase{
            "AFireballMissAtZeroDoesNotLose", true, {N, N, N, F}, {2, 1, 0, 0}, {0, 0, 1, 1}, {2, 3, 4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::BallSystems
