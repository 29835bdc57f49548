/*
 * Puts a shop button into a running fixture level and follows its anchored position while gameplay
 * starts. SetUp places the button and injects it from the level's scope; the tests then call
 * StartGameplay themselves and step frames. The slide has to begin with that call, run on scaled
 * time and change x alone.
 */
#include "game/UI_MockShopButton.h"

#include <gtest/gtest.h>

#include "game/Core/GameScene/LevelManager.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelBuild.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR {
namespace {

using Core::GameScene::LevelManager;

const platform::Vector2 kAuthored{-120.0f, 840.0f};

// The first fixture level, given a shop button injected from its level scope.
class UI_MockShopButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        const support::LevelBuild build(game);
        level = build.level();
        platform::Engine& engine = game.engine();
        platform::GameObject& object = engine.CreateObject("ShopButton", &build.root());
        rect = &object.AddComponent<platform::RectTransform>();
        // Set before the button component is added, so the component finds the authored position
        // in place.
        rect->anchoredPosition = kAuthored;
        object.AddComponent<UI_MockShopButton>();
        build.scope().InjectTree(object);
    }

    void Seconds(double seconds) { game.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
    scenarios::ScenarioGame game{dir.Path()};
    platform::Ref<LevelManager> level;
    platform::RectTransform* rect = nullptr;
};

TEST_F(UI_MockShopButtonTest, SlidesOffWhenGameplayStartsAndStaysThere) {
    Seconds(1.0);
    EXPECT_EQ(rect->anchoredPosition, kAuthored) << "it waits for the first touch";

    level->StartGameplay();
    // Nine frames, halfway: x must have left -120 and not yet reached 300. Nine more make 0.3 s,
    // when it must have arrived.
    Seconds(0.15);
    EXPECT_GT(rect->anchoredPosition.x, kAuthored.x);
    EXPECT_LT(rect->anchoredPosition.x, 300.0f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300.0f);
    EXPECT_EQ(rect->anchoredPosition.y, kAuthored.y) << "only x moves";
    Seconds(2.0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300.0f);
}

TEST_F(UI_MockShopButtonTest, TheSlideRunsOnGameTime) {
    // With a scale of 0 the 60 frames below add no game time, so the slide has begun but cannot
    // move.
    game.engine().time().timeScale = 0.0f;
    level->StartGameplay();
    Seconds(1.0);
    EXPECT_EQ(rect->anchoredPosition, kAuthored);
    game.engine().time().timeScale = 1.0f;
    // 21 frames, a little more than the 0.3 s that the whole slide takes.
    Seconds(0.35);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300.0f);
}

}  // namespace
}  // namespace VALMOR
