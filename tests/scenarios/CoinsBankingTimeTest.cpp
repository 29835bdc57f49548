/*
 * Measures the delay between the first scored reward and the first coin change in the save that
 * follows it. Two event handlers stamp the engine's frame count and time, and the bot plays until
 * the first stamp is set; the run then goes on until the second.
 */
#include <gtest/gtest.h>

#include "app/Autoplayer.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Money/StepMoneyReward.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneGraph.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

// The score is settled in a physics step, before the frame's tween update: the coins must still
// wait a whole second of frames, not the second minus the frame of the score.
TEST(CoinsBankingTimeTest, AScoredThrowsCoinsReachTheSaveExactlyOneSecondAfterTheScore) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    VALMOR::Money::StepMoneyReward* reward = nullptr;
    for (const auto& object : game.engine().objects().objects()) {
        if (auto* found = object->GetComponent<VALMOR::Money::StepMoneyReward>()) reward = found;
    }
    ASSERT_TRUE(reward);
    auto& saver = game.session().project().scope()->Resolve<VALMOR::Core::Save::SimpleSaver>();
    const platform::Time& time = game.engine().time();

    // -1 means not seen yet; the handlers and the run condition all test for it.
    int scoredFrame = -1;
    double scoredTime = 0.0;
    bool scoredInAStep = false;
    int bankedFrame = -1;
    double bankedTime = 0.0;
    reward->OnAddToAccount.Subscribe([&](int) {
        if (scoredFrame >= 0) return;
        scoredFrame = time.frameCount;
        scoredTime = time.time;
        scoredInAStep = time.inFixedStep;
    });
    saver.OnCoinsValueChanged.Subscribe([&](int) {
        // Coin changes before the score are ignored, and only the first one after it is kept.
        if (bankedFrame >= 0 || scoredFrame < 0) return;
        bankedFrame = time.frameCount;
        bankedTime = time.time;
    });

    app::Autoplayer bot(1.0, 3);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The bot stops at the first score, so it starts no further throws while the coins
            // wait.
            if (scoredFrame < 0) bot.Tick(game.engine());
            return bankedFrame >= 0;
        },
        60 * 60));
    EXPECT_TRUE(scoredInAStep);
    // At 60 frames a second, a score in frame 500 must be banked in frame 560, not 559.
    EXPECT_EQ(bankedFrame - scoredFrame, 60) << "frames of 1/60 s";
    EXPECT_NEAR(bankedTime - scoredTime, 1.0, 1e-5);
}

}  // namespace
}  // namespace scenarios
