/*
 * Boots a level inside a scenario game and checks that the booter reacts: the level is built, the
 * step controller starts its first step and the background colour reaches the camera. SetUp adds
 * the booter and its two partners under the level's root, links them and injects them from a child
 * scope. The tests then trigger everything through BootLevel on the level manager, without calling
 * the booter directly.
 */
#include "game/LevelServices/LevelLocalBooter.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/SO_LevelColorsSet.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelRig.h"
#include "game/LevelServices/LevelStepsController.h"
#include "platform/di/BindingBuilder.h"
#include "platform/log/LogCapture.h"
#include "support/ExpectNear.h"
#include "support/LevelBuild.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::LevelServices {
namespace {

using platform::testing::ExpectNear;

// The first fixture level (one step of 4 m) given a booter, a builder on a child of its root and a
// step controller, injected from a scope under its level scope that adds the tests' game settings
// and a camera controller.
class LevelLocalBooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const support::LevelBuild build(game);
        level = build.level();
        platform::Engine& engine = game.engine();
        platform::Transform* root = &build.root();
        cameras = &engine.CreateObject("Cameras", root).AddComponent<CamerasController>();
        scope = std::make_unique<platform::Scope>(engine, "Boot", &build.scope());
        // The bindings are complete before Start, and Start comes before the injection further
        // down that relies on them.
        scope->Bind<Core::ConfigAssets::SO_GameSettings>().FromAsset(templates.GameSettings());
        scope->Bind<CamerasController>().FromInstance(*cameras);
        scope->Start();

        platform::GameObject& booterObject = engine.CreateObject("LevelLocalBooter", root);
        booter = &booterObject.AddComponent<LevelLocalBooter>();
        builder = &engine.CreateObject("Builder", root).AddComponent<LevelBuilder>();
        steps = &engine.CreateObject("Steps", root).AddComponent<LevelStepsController>();
        // A flat curve, so every distance gives the same value, 2.
        steps->jumpDurationOverDistance = platform::Curve::Constant(2.0f);
        booter->levelBuilder = *builder;
        booter->levelStepsController = *steps;
        // The cast to the common base lets three different component types share one list.
        for (platform::Component* c :
             {static_cast<platform::Component*>(booter), static_cast<platform::Component*>(builder),
              static_cast<platform::Component*>(steps)}) {
            scope->InjectTree(c->gameObject());
        }
        // Subscribed before a test boots the level, so the start of the first step is counted.
        steps->OnStartingStep.Subscribe([this] { ++stepsStarted; });
    }
    // The scope refers to the game's engine and to the level's scope, so it is released while the
    // game still exists.
    void TearDown() override { scope.reset(); }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
    scenarios::ScenarioGame game{dir.Path()};
    // Declared before the templates, which keep a reference to it.
    testing::Journal journal;
    testing::LevelTemplates templates{journal};
    platform::Ref<Core::GameScene::LevelManager> level;
    CamerasController* cameras = nullptr;
    std::unique_ptr<platform::Scope> scope;
    LevelLocalBooter* booter = nullptr;
    LevelBuilder* builder = nullptr;
    LevelStepsController* steps = nullptr;
    int stepsStarted = 0;
};

TEST_F(LevelLocalBooterTest, TheBootBuildsTheLevelConnectsItsFirstStepAndAppliesItsColours) {
    platform::Camera* mainCamera = game.engine().FindObjectOfType<platform::Camera>();
    ASSERT_NE(mainCamera, nullptr);
    const platform::Color levelBackground =
        level->LevelSO()->LevelEnvironmentConfig->LevelColorsSet->BackgroundColor;
    // Cleared first, so the colour found after the boot must have been written by the boot.
    mainCamera->backgroundColor = {0, 0, 0, 0};

    level->BootLevel();

    ASSERT_EQ(steps->StepsCount(), 1);
    EXPECT_EQ(stepsStarted, 1);
    const platform::Transform& player = steps->Player().transform();
    EXPECT_TRUE(player.IsChildOf(level->transform())) << "built inside the level instance";
    // The fixture's single step is 4 m long, which puts its stand at z = 4.
    ExpectNear(steps->ActiveParts().Stand->transform().position(), {0, 0, 4});
    EXPECT_EQ(mainCamera->backgroundColor, levelBackground);
}

TEST_F(LevelLocalBooterTest, ABooterGoneBeforeTheBootHearsNothing) {
    game.engine().Destroy(*booter);
    // The frame lets the destruction finish before the boot. The level must then boot without
    // reaching the departed booter, so no step starts.
    game.Frames(1);
    level->BootLevel();
    EXPECT_EQ(stepsStarted, 0);
}

}  // namespace
}  // namespace VALMOR::LevelServices
