#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/ThrowRange.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

// The throwing practice with the shipped templates at every step distance: a drag at the right power
// goes through the ring as a swish (the templates' curves and sizes fit the throw), and the next ball
// follows a score.
class ThrowSceneTest : public ::testing::TestWithParam<int> {};

TEST_P(ThrowSceneTest, ADragAtTheRightPowerScoresAndTheNextBallFollows) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kThrow);
    platform::Engine& engine = game.engine();
    engine.FindObjectOfType<content::ThrowRange>()->distance = static_cast<float>(GetParam());
    int clear = 0;
    int shots = 0;
    game.Frames(2);
    auto* ring = engine.FindObjectOfType<VALMOR::StandSystems::Ring>();
    auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    auto* input = engine.FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
    ASSERT_TRUE(ring && player && input);
    ring->OnBallGotInRing.Subscribe([&](bool clearShot) {
        ++shots;
        clear += clearShot ? 1 : 0;
    });
    auto& balls = dynamic_cast<VALMOR::BallSystems::BallManager&>(player->BallManager());
    // The loading screen covers the start until the game manager, finding no levels, fades it out.
    ASSERT_TRUE(game.RunUntil([&] { return balls.CurrentBall() && game.loadingScreen().IsFullyFadeOut(); }));
    // By identity: a new ball may take a destroyed one's memory.
    const platform::Ref<VALMOR::BallSystems::Ball> first(balls.CurrentBall());

    const float power =
        VALMOR::PlayerSystems::PlayerThrow::PowerOnTheAimPoint(player->PlayerThrow().GetLevelStepDistance());
    const float drag = input->DragPixelsTo(power, engine.screen().height());
    const platform::Vector2 start{300.0f, 300.0f};
    engine.touch().Press(0, start);
    game.Frames(1);
    for (int step = 1; step <= 6; ++step) {
        engine.touch().MoveTo(0, start + platform::Vector2(0.0f, drag * static_cast<float>(step) / 6.0f));
        game.Frames(1);
    }
    engine.touch().Release(0);
    ASSERT_TRUE(game.RunUntil([&] { return shots > 0; }, 240)) << "the ball went through the ring";
    EXPECT_EQ(clear, 1) << "a swish";
    EXPECT_TRUE(game.RunUntil([&] { return balls.CurrentBall() && balls.CurrentBall() != first.get(); }, 600))
        << "a new ball in the hand after the score";
}

INSTANTIATE_TEST_SUITE_P(StepDistances, ThrowSceneTest, ::testing::Range(4, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Metres";
                         });

}  // namespace
}  // namespace scenarios
