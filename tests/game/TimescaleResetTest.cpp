/*
 * Checks that a TimescaleReset puts the engine's time scale back to 1 when the manager raises
 * OnBeforeLevelLoaded. The component comes from a template through a dependency scope, so the
 * manager has to be bound before the scope starts and the template is instantiated.
 */
#include "game/TimescaleReset.h"

#include <gtest/gtest.h>

#include "game/Core/GameScene/GameSceneManager.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"

namespace VALMOR {
namespace {

using Core::GameScene::GameSceneManager;

const platform::Template kReset("TimescaleReset", [](platform::Engine& e) -> platform::GameObject& {
    platform::GameObject& object = e.CreateObject("TimescaleReset");
    object.AddComponent<TimescaleReset>();
    return object;
});

TEST(TimescaleResetTest, EveryLevelLoadStartsAtNormalSpeed) {
    platform::Engine engine;
    GameSceneManager& manager = engine.CreateObject("GameSceneManager").AddComponent<GameSceneManager>();
    platform::Scope gameScene(engine, "GameScene");
    gameScene.Bind<GameSceneManager>().FromInstance(manager);
    gameScene.Start();
    platform::GameObject& reset = gameScene.Instantiate(kReset);

    // Zero is tried as well as slow motion, because a full stop must also end at the next load.
    for (float slowMotion : {0.2f, 0.0f}) {
        engine.time().timeScale = slowMotion;
        manager.OnBeforeLevelLoaded.Raise();
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f) << slowMotion;
    }

    engine.Destroy(reset);
    // The frame lets the destruction finish before the event is expected to have no handlers.
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(manager.OnBeforeLevelLoaded.empty());
    // With the component gone a raise leaves 0.5 alone, so the reset was not the manager's own
    // doing.
    engine.time().timeScale = 0.5f;
    manager.OnBeforeLevelLoaded.Raise();
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
}

TEST(TimescaleResetTest, NeedsAGameSceneManager) {
    platform::Engine engine;
    platform::Scope gameScene(engine, "GameScene");
    gameScene.Start();
    EXPECT_ANY_THROW(gameScene.Instantiate(kReset));
}

}  // namespace
}  // namespace VALMOR
