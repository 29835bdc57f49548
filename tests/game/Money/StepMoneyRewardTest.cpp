/*
 * Plays scripted throws against the step reward and compares the sums it raises with the expected
 * ones. A throw begins by handing a fresh ball to the reward; the letters of a script then drive
 * that ball's contacts, ring entry or fall, while three lists record the changed, banked and lost
 * sums in the order they arrive. The table covers single throws, and the tests after it cover what
 * one throw leaves to the next and a ball that was never handed over.
 */
#include "game/Money/StepMoneyReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

namespace VALMOR::Money {
namespace {

using BallSystems::BallCollisionBehaviour;
using Sums = std::vector<int>;

// A watched ball and the objects it can touch; each contact goes through the ball's own contact
// handling, a score through its ring entry, a fall through its height check.
class StepMoneyRewardTest : public ::testing::Test {
protected:
    // Subscribes before any ball exists, so the lists hold every sum raised during a test.
    StepMoneyRewardTest() {
        reward = &rig.engine.CreateObject("StepMoneyReward").AddComponent<StepMoneyReward>();
        reward->OnMoneyChanged.Subscribe([this](int sum) { changed.push_back(sum); });
        reward->OnAddToAccount.Subscribe([this](int sum) { banked.push_back(sum); });
        reward->OnLostMoney.Subscribe([this](int sum) { lost.push_back(sum); });
        giverBox = &Box("Giver", true, false);
        rimBox = &Box("Rim", true, true);
        breakerBox = &Box("Breaker", false, true);
        // Carries no BallCollisionBehaviour at all, so the contact handling also meets an object
        // without a marker.
        plain = &rig.engine.CreateObject("Plain").AddComponent<platform::BoxCollider>();
    }

    platform::BoxCollider& Box(const char* name, bool money, bool breaker) {
        platform::GameObject& object = rig.engine.CreateObject(name);
        platform::BoxCollider& box = object.AddComponent<platform::BoxCollider>();
        auto& marker = object.AddComponent<BallCollisionBehaviour>();
        marker.IsMoneyRewardGiver = money;
        marker.IsClearShotBreaker = breaker;
        return box;
    }

    BallSystems::Ball& Throw() {
        BallSystems::Ball& ball = *rig.MakeBall({0.0f, 2.0f, 0.0f}).ball;
        // Without this call the reward never hears of the ball, as the last test shows.
        reward->WatchBall(ball);
        return ball;
    }

    // G giver, R rim (giver and clear-shot breaker), B breaker only, P unmarked, S into the ring,
    // F out of play.
    void Play(BallSystems::Ball& ball, const std::string& script) {
        for (char step : script) {
            switch (step) {
                case 'G':
                    Touch(ball, *giverBox);
                    break;
                case 'R':
                    Touch(ball, *rimBox);
                    break;
                case 'B':
                    Touch(ball, *breakerBox);
                    break;
                case 'P':
                    Touch(ball, *plain);
                    break;
                case 'S':
                    ball.AtGotInRing();
                    break;
                case 'F':
                    // Moving the ball raises nothing by itself; the frame that follows runs the
                    // height check that ends the throw.
                    ball.transform().SetPosition({0.0f, -1.5f, 0.0f});
                    rig.Frames(1);
                    break;
                default:
                    // FAIL returns from Play alone, so the caller's own expectations still run
                    // after a mistyped script.
                    FAIL() << "unknown step " << step;
            }
        }
    }

    // Calls the ball's handler directly instead of simulating a hit, so one letter is exactly one
    // contact.
    static void Touch(BallSystems::Ball& ball, platform::Collider& other) {
        platform::Collision collision;
        collision.collider = &other;
        collision.impulse = {0.0f, 1.0f, 0.0f};
        ball.OnCollisionEnter(collision);
    }

    BallSystems::test::BallRig rig;
    StepMoneyReward* reward = nullptr;
    platform::BoxCollider* giverBox = nullptr;
    platform::BoxCollider* rimBox = nullptr;
    platform::BoxCollider* breakerBox = nullptr;
    platform::BoxCollider* plain = nullptr;
    // An empty list means the event was not raised; {0} means it was raised once with a sum of
    // zero.
    Sums changed, banked, lost;
};

struct CoinCase {
    const char* name;
    const char* script;
    Sums changed;
    Sums banked;
    Sums lost;
    int hitReward = 25;
    int clearShotReward = 200;
};
void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name << " (" << c.script << ")";
}

class StepMoneyRewardCoinsTest : public StepMoneyRewardTest,
                                 public ::testing::WithParamInterface<CoinCase> {};

TEST_P(StepMoneyRewardCoinsTest, PaysTheThrow) {
    const CoinCase& c = GetParam();
    // The amounts must be in place before the first contact, since a hit is paid as it happens.
    reward->hitReward = c.hitReward;
    reward->clearShotReward = c.clearShotReward;
    Play(Throw(), c.script);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(banked, c.banked);
    EXPECT_EQ(lost, c.lost);
}

// Two hits and a clear shot run 25, 50, then 50 + 200 = 250, and that total is banked. After a
// breaker contact the score adds nothing, so RRRS banks 75 and raises no fourth change. A throw
// without income still settles, with a banked or lost sum of 0. Once a throw is settled, later
// letters have no effect: GSGF stops at 225.
INSTANTIATE_TEST_SUITE_P(
    Throws, StepMoneyRewardCoinsTest,
    ::testing::Values(CoinCase{"ClearShotUntouched", "S", {200}, {200}, {}},
                      CoinCase{"ClearShotAfterTwoGivers", "GGS", {25, 50, 250}, {250}, {}},
                      CoinCase{"DirtyShotOffTheRimThreeTimes", "RRRS", {25, 50, 75}, {75}, {}},
                      CoinCase{"DirtyShotWithoutGivers", "BPS", {}, {0}, {}},
                      CoinCase{"BouncesThenOutOfPlay", "GRF", {25, 50}, {}, {50}},
                      CoinCase{"OutOfPlayUntouched", "PF", {}, {}, {0}},
                      CoinCase{"NothingAfterTheScore", "GSGF", {25, 225}, {225}, {}},
                      CoinCase{"NoScoreAfterTheFall", "GFS", {25}, {}, {25}},
                      CoinCase{"AuthoredRewards", "GGS", {10, 20, 70}, {70}, {}, 10, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The rim hit in the second throw spoils only that throw's clear shot; the third still earns its
// 200 on top of 25 + 25.
TEST_F(StepMoneyRewardTest, EachSettledThrowStartsTheNextFromNothing) {
    Play(Throw(), "GS");
    Play(Throw(), "RF");
    Play(Throw(), "GGS");
    EXPECT_EQ(banked, (Sums{225, 250}));
    EXPECT_EQ(lost, (Sums{25}));
    EXPECT_EQ(changed, (Sums{25, 225, 25, 25, 50, 250}));
}

// A ball that neither scored nor fell (it came to rest somewhere) leaves its sum to the next throw.
TEST_F(StepMoneyRewardTest, AnUnsettledThrowCarriesItsSumIntoTheNext) {
    // The 25 left here makes the next hit read 50. The rim broke the clear shot, so the score
    // banks that 50 without a bonus.
    Play(Throw(), "G");
    Play(Throw(), "RS");
    EXPECT_EQ(changed, (Sums{25, 50}));
    EXPECT_EQ(banked, (Sums{50}));
}

TEST_F(StepMoneyRewardTest, BeforeAnyBallNothingIsWatched) {
    Play(*rig.MakeBall({0.0f, 2.0f, 0.0f}).ball, "GSF");
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(banked.empty());
    EXPECT_TRUE(lost.empty());
}

}  // namespace
}  // namespace VALMOR::Money
