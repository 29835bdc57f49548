// Throws made by dragging, on the running game's engine: the player character with its ball manager,
// the first fixture level's ball budget (BallsLimit 3) and a stand whose ring is the aim point.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/BallSystems/BallsLeftCounter.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "game/StandSystems/StandRig.h"
#include "platform/scene/SceneGraph.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::BallSystems {
namespace {

using PlayerSystems::testing::Journal;

// Made before the character, so the character can live in the game's engine.
struct RunningGame {
    platform::ScratchDirectory dir;
    scenarios::ScenarioGame game{dir.Path()};
};

class BallFlightScenarioTest : private RunningGame, public PlayerSystems::testing::PlayerCharacterFixture {
protected:
    BallFlightScenarioTest() : PlayerCharacterFixture(game.engine()) {}

    void SetUp() override {
        ASSERT_TRUE(game.BootToFirstLevel());
        {
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            counter = &engine.CreateObject("BallsLeftCounter").AddComponent<BallsLeftCounter>();
            counter->Construct(*game.level());
        }
        Build({.withCamera = false, .realBallManager = true, .ballsLeftCounter = counter});
        stand = StandSystems::test::MakeStand(engine, aim->transform().position());
        targeting->SetTarget(stand.stand->target->transform());
        // As the step controller does once the level is built.
        counter->AtInitDone(*player);

        ballManager->OnBallRespawned.Subscribe([this](Ball& ball) {
            journal.push_back(ball.IsFireball() ? "fireball in hand" : "ball in hand");
        });
        ballManager->OnBallEndedFlight.Subscribe([this] { journal.push_back("flight ended"); });
        stand.ring->OnBallGotInRing.Subscribe(
            [this](bool clearShot) { journal.push_back(clearShot ? "clear shot" : "dirty shot"); });
        counter->OnBallsAmountChanged.Subscribe(
            [this] { journal.push_back(fmt::format("{} balls left", counter->BallsLeft())); });
    }

    // A drag to `power`, released; frames until that ball's flight has ended.
    void ThrowAt(float power) {
        const auto flights = std::count(journal.begin(), journal.end(), "flight ended");
        Aim(power);
        Release();
        EXPECT_GT(
            FramesUntil([&] { return std::count(journal.begin(), journal.end(), "flight ended") > flights; }),
            0)
            << "thrown at power " << power;
    }

    BallsLeftCounter* counter = nullptr;
    StandSystems::test::StandParts stand;
};

TEST_F(BallFlightScenarioTest, AClearShotBringsAFireballWhoseMissIsFreeThenAWeakThrowCostsABall) {
    ASSERT_EQ(counter->BallsLeft(), 3);
    Ready();
    // Clear shots come from 0.79 to 0.86, rim touches just outside.
    ThrowAt(0.82f);
    EXPECT_EQ(journal, (Journal{"ball in hand", "clear shot", "flight ended"}));

    // The step controller's part after a score.
    Ready();
    ThrowAt(0.5f);
    // The miss asks for the next throw by itself.
    Frames(20);
    ThrowAt(0.5f);
    EXPECT_EQ(journal, (Journal{"ball in hand", "clear shot", "flight ended", "fireball in hand",
                                "flight ended", "ball in hand", "flight ended", "2 balls left"}));
    EXPECT_EQ(counter->BallsLeft(), 2);
}

}  // namespace
}  // namespace VALMOR::BallSystems
