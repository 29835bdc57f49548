/*
 * Drives level changes through the whole game and checks what a load, a restart and a continue
 * leave behind: the level index, the scopes, the tweens, the light, the time scale, the UI input
 * and the colours. The tests mostly boot to the first level, keep a Ref to its LevelManager, ask
 * for a change and run frames until another instance is up. Two of them alter the content pack
 * before the game starts, and one plays a scene that has no level loading. Event handlers record
 * state at the moment of a raise, since it may be different once the load is over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "content/DebugStartLevel.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "game/Core/AnalyticsManager.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameScene/GameLevelsLoader.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "game/GameSceneLight.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/Sound/SoundsPlayer.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/FogLayer.h"
#include "platform/store/PrefsStore.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

using platform::LogLevel;
using platform::Ref;
using VALMOR::Core::ConfigAssets::ContentPack;
using VALMOR::Core::ConfigAssets::SO_BasicSettings;
using VALMOR::Core::ConfigAssets::SO_GameLevelsPack;
using VALMOR::Core::ConfigAssets::SO_Level;
using VALMOR::Core::GameScene::LevelManager;

// Both members are built before a test's body creates its game and outlive it, so the log holds
// the boot messages too and the directory is there until the game is gone.
class LevelLoadingTest : public ::testing::Test {
protected:
    platform::ScratchDirectory dir;
    platform::LogCapture log;
};

// Three changes in one run: a restart after a loss loads index 0 again, a continue after a win
// goes from 0 to 1, and a continue after a loss loads 1 again.
TEST_F(LevelLoadingTest, RestartReloadsTheSameLevelAndContinueGoesOnAfterAWinOnly) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    // The first load has no earlier level to unload, so the tweens have not been killed yet; the
    // restart below brings the count to one.
    EXPECT_EQ(log.Count("KILLING ALL TWEENS!!!"), 0);

    // A Ref turns false when its object is destroyed, so it can still be tested after the change.
    // It also tells the new instance from the old one when the index stays the same, as it does
    // after a restart.
    Ref<LevelManager> first = game.level();
    first->StartGameplay();
    first->PreEndLevel(false);
    first->RestartLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, first));
    EXPECT_FALSE(first) << "the old instance is destroyed with its manager";
    EXPECT_EQ(log.Count("KILLING ALL TWEENS!!!"), 1);

    Ref<LevelManager> second = game.level();
    second->StartGameplay();
    second->PreEndLevel(true);
    second->EndLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, second));

    Ref<LevelManager> third = game.level();
    third->StartGameplay();
    third->PreEndLevel(false);
    third->EndLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, third));
}

// EndLevel is called here with no PreEndLevel before it, so the level has neither a win nor a loss
// recorded.
TEST_F(LevelLoadingTest, EndLevelWithoutAResultContinuesAsAfterAWin) {
    {
        // The save is written, and the store closed by the end of this block, before the game is
        // built on the same directory.
        platform::PrefsStore store(dir / "prefs.json");
        store.SetInt("LastLevelPassed", 0);
        store.Save();
    }
    // Started at virtual index 2, so continuing (saved 0, plus 1) and restarting (2) differ.
    ScenarioGame game(dir.Path(), false,
                      [](ContentPack pack) { return content::WithDebugStartLevel(pack, 3); });
    ASSERT_TRUE(game.BootToFirstLevel());
    ASSERT_EQ(game.level()->LevelIndex(), 2);
    Ref<LevelManager> first = game.level();
    first->EndLevel();
    // Continuing counts from the saved level and not from the running one: 0 plus 1 gives 1, while
    // going on from the running index 2 would give 3.
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first));
}

TEST_F(LevelLoadingTest, EndingLevelIsRaisedBeforeTheNextLoadStarts) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    auto& eventSystem = game.session().project().scope()->Resolve<platform::EventSystem>();
    bool ending = false;
    bool inputDuringEnding = false;
    // The handler samples the UI input during the raise. It must still be enabled then, because
    // the lock belongs to the load that follows.
    game.level()->OnEndingLevel.Subscribe([&] {
        ending = true;
        inputDuringEnding = eventSystem.enabled();
    });
    Ref<LevelManager> first = game.level();
    first->PreEndLevel(true);
    first->EndLevel();
    // No frame has run since EndLevel, so the event must have been raised, and the input locked,
    // inside that call.
    EXPECT_TRUE(ending);
    EXPECT_TRUE(inputDuringEnding);
    EXPECT_FALSE(eventSystem.enabled()) << "UI input is locked while the level changes";
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first));
    EXPECT_TRUE(eventSystem.enabled());
}

// A tween can be ended in two ways, with or without jumping to its end value. The level change
// must use the second, so the kill callback runs, the completion callback does not, and the value
// stays short of its target.
TEST_F(LevelLoadingTest, AnUnloadKillsEveryTweenWithoutCompletingIt) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    // The tween moves this value from 0 to 1 over 100 seconds, far longer than the reload takes,
    // so it cannot finish by itself during the test.
    bool killed = false;
    bool completed = false;
    float value = 0.0f;
    // Linked to an object of the game scene, which survives the level change.
    game.engine()
        .tweens()
        .To(
            game.sceneManager()->gameObject(), [&] { return value; }, [&](float v) { value = v; }, 1.0f,
            100.0f)
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killed = true; });
    Ref<LevelManager> first = game.level();
    first->RestartLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, first));
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
}

// Puts both the light and the time scale out of their initial state, restarts, and reads them
// inside OnBeforeLevelLoaded. Reading them after the load would not show whether the reset came
// before the old level went.
TEST_F(LevelLoadingTest, LightAndTimeScaleAreResetBeforeTheOldLevelGoes) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    auto& light = *game.engine().FindObjectOfType<VALMOR::GameSceneLight>();
    const platform::Vector3 initial = light.transform().localEulerAngles();
    light.ToFinishRotation();
    game.Frames(70);
    // Makes sure the light has really turned; otherwise the later comparison with the initial
    // angles would pass without any reset.
    ASSERT_GT(glm::length(light.transform().localEulerAngles() - initial), 1.0f);
    game.engine().time().timeScale = 0.25f;

    Ref<LevelManager> first = game.level();
    // Empty until the event is raised, which tells a raise that never came from one that saw some
    // time scale.
    std::optional<float> timeScaleAtRaise;
    platform::Vector3 lightAtRaise{0.0f};
    bool oldLevelAliveAtRaise = false;
    // Subscribed after the light and the reset, so it sees what they did.
    game.sceneManager()->OnBeforeLevelLoaded.Subscribe([&] {
        timeScaleAtRaise = game.engine().time().timeScale;
        lightAtRaise = light.transform().localEulerAngles();
        // The old level must both exist and still be the scene manager's active one at this point.
        oldLevelAliveAtRaise =
            static_cast<bool>(first) && game.sceneManager()->ActiveLevelManager() == first.get();
    });
    first->RestartLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, first));
    ASSERT_TRUE(timeScaleAtRaise.has_value());
    EXPECT_EQ(*timeScaleAtRaise, 1.0f);
    EXPECT_LT(glm::length(lightAtRaise - initial), 1e-3f);
    EXPECT_TRUE(oldLevelAliveAtRaise);
}

// The load has to run to its end without a level: the error is logged, the loaded event is raised
// once, the index is set and the UI input is enabled again, though no LevelManager exists.
TEST_F(LevelLoadingTest, AMissingLevelTemplateIsReportedAndTheDoneCallbackStillRuns) {
    ScenarioGame game(dir.Path(), false, [](ContentPack pack) {
        // The levels pack, the level and the settings are held by shared pointers, so each is
        // copied before it is changed. Writing through the pointers would alter the content for
        // their other holders as well. The copies are then linked again from the level up to the
        // pack.
        auto levels = std::make_shared<SO_GameLevelsPack>(*pack.BasicSettings->LevelsPack);
        auto broken = std::make_shared<SO_Level>(*levels->GameLevels[0]);
        broken->LevelPrefab = nullptr;
        levels->GameLevels[0] = broken;
        auto settings = std::make_shared<SO_BasicSettings>(*pack.BasicSettings);
        settings->LevelsPack = levels;
        pack.BasicSettings = settings;
        return pack;
    });
    game.Start(content::SceneIndex::kBoot);
    // Stops as soon as the scene manager exists, so that the handler below is subscribed before
    // the load is over.
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneManager() != nullptr; }));
    int afterLoaded = 0;
    game.sceneManager()->OnAfterLevelLoaded.Subscribe([&] { ++afterLoaded; });
    // Waits for the loader's log line, because no level manager will appear to wait for.
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains(LogLevel::Info, "GLL loaded level 0."); }));

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level prefab is null! Check your levels settings!"));
    EXPECT_EQ(afterLoaded, 1);
    EXPECT_EQ(game.level(), nullptr);
    EXPECT_EQ(game.sceneManager()->gameLevelsLoader->ActiveVirtualLevelIndex(), std::optional<int>(0));
    EXPECT_TRUE(game.session().project().scope()->Resolve<platform::EventSystem>().enabled());
    // Two seconds of frames, so that a fade that starts late would be noticed.
    game.Frames(120);
    EXPECT_TRUE(game.loadingScreen().IsFullyFadeIn()) << "nothing was booted, so the screen stays opaque";
}

// The restart is requested as soon as the scene manager exists, when no level has been loaded yet.
TEST_F(LevelLoadingTest, RestartWithoutALoadedLevelIsAnError) {
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kBoot);
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneManager() != nullptr; }));
    game.sceneManager()->RestartLevel();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not restart level, as no level is loaded!"));
}

// Checks the chain of three scopes, level under game scene under project, and then changes the
// level to see which of them are replaced. Comparing addresses shows that a scope hands out the
// very object the game uses and not an equal copy.
TEST_F(LevelLoadingTest, EachLevelGetsItsOwnScopeUnderTheGameSceneScope) {
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    platform::Scope& project = *game.session().project().scope();
    platform::Scope* levelScope = game.sceneManager()->ActiveLevelContainer();
    ASSERT_NE(levelScope, nullptr);
    ASSERT_NE(levelScope->parent(), nullptr);
    // Kept for the end of the test, where the second level's scope must have this same parent.
    platform::Scope& sceneScope = *levelScope->parent();
    EXPECT_EQ(sceneScope.parent(), &project);
    EXPECT_EQ(levelScope->name(), "Level_01");

    // What every level object can reach, from each of the three scopes.
    EXPECT_EQ(&levelScope->Resolve<LevelManager>(), game.level());
    EXPECT_NE(levelScope->TryResolve<VALMOR::LevelEnvironment>(), nullptr);
    EXPECT_NE(levelScope->TryResolve<VALMOR::PlayerSystems::UserInput>(), nullptr);
    EXPECT_NE(levelScope->TryResolve<VALMOR::LevelServices::TargetingSystem>(), nullptr);
    // Lookup goes from child to parent and not back: the level scope reaches the scene's bindings,
    // but the scene scope does not see the level's manager.
    EXPECT_EQ(sceneScope.TryResolve<LevelManager>(), nullptr);
    EXPECT_EQ(&levelScope->Resolve<VALMOR::Core::GameScene::GameSceneManager>(), game.sceneManager());
    EXPECT_NE(levelScope->TryResolve<VALMOR::GameSceneLight>(), nullptr);
    EXPECT_TRUE(levelScope->Resolve<platform::Camera>().isMainCamera);
    EXPECT_EQ(&levelScope->Resolve<const VALMOR::Core::ConfigAssets::SO_GameSettings>(),
              game.session().pack().GameSettings.get());
    EXPECT_NE(levelScope->TryResolve<VALMOR::Sound::SoundsPlayer>(), nullptr);
    EXPECT_EQ(levelScope->TryResolve<VALMOR::Core::GameScene::GameLevelsLoader>(), nullptr)
        << "the loader is reached through the scene manager, not bound";
    EXPECT_EQ(&project.Resolve<const SO_BasicSettings>(), game.session().pack().BasicSettings.get());
    EXPECT_EQ(&project.Resolve<VALMOR::Core::Save::SimpleSaver>(),
              VALMOR::Core::Save::SimpleSaver::Instance());
    EXPECT_NE(project.TryResolve<VALMOR::Core::GameManager>(), nullptr);
    EXPECT_NE(project.TryResolve<VALMOR::Core::AnalyticsManager>(), nullptr);
    EXPECT_EQ(&project.Resolve<platform::PrefsStore>(), &game.session().prefs());

    Ref<LevelManager> first = game.level();
    first->PreEndLevel(true);
    first->EndLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first));
    platform::Scope* secondScope = game.sceneManager()->ActiveLevelContainer();
    ASSERT_NE(secondScope, nullptr);
    EXPECT_EQ(secondScope->name(), "Level_02");
    // The game scene's scope survives the change; only the level's scope is a new one.
    EXPECT_EQ(secondScope->parent(), &sceneScope);
    EXPECT_EQ(&secondScope->Resolve<LevelManager>(), game.level());
}

TEST_F(LevelLoadingTest, EachBootedLevelAppliesItsOwnColours) {
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kBoot);
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneManager() != nullptr; }));
    // Plays the level booter's part: the environment is initialised when the level boots.
    game.sceneManager()->OnAfterLevelLoaded.Subscribe([&] {
        // Runs for each level that loads, so the second level gets its own boot handler as well.
        LevelManager* level = game.sceneManager()->ActiveLevelManager();
        platform::Scope* scope = game.sceneManager()->ActiveLevelContainer();
        // The pointers are captured by value because this handler runs after the enclosing one has
        // returned and its locals are gone.
        level->OnLevelBooted.Subscribe(level, [level, scope] {
            scope->Resolve<VALMOR::LevelEnvironment>().Init(*level->LevelSO()->LevelEnvironmentConfig);
        });
    });
    // Looks up the scope and the environment at each call, since a level change replaces both. The
    // expected colours come from the content pack, the actual ones from the camera and the two fog
    // materials.
    const auto expectColours = [&](int real) {
        const auto& colours =
            *game.session().pack().BasicSettings->GameLevels()[real]->LevelEnvironmentConfig->LevelColorsSet;
        platform::Scope* scope = game.sceneManager()->ActiveLevelContainer();
        auto& environment = scope->Resolve<VALMOR::LevelEnvironment>();
        const int fog = VALMOR::LevelEnvironment::FogSTR;
        EXPECT_EQ(scope->Resolve<platform::Camera>().backgroundColor, colours.BackgroundColor);
        EXPECT_EQ(environment.fogVerticalRenderer->material().GetColor(fog), colours.FogVerticalColor);
        EXPECT_EQ(environment.fogHorizontalRenderer->material().GetColor(fog), colours.FogHorizontalColor);
    };
    ASSERT_TRUE(game.RunUntilLevelLoaded(0));
    expectColours(0);
    // The log is not cleared between the levels, so the warning has to be absent here for its
    // presence at the end to point to the second level.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "backgroundObjectsPrefab is null"));

    Ref<LevelManager> first = game.level();
    first->PreEndLevel(true);
    first->EndLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first));
    expectColours(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "backgroundObjectsPrefab is null"));
}

// The development test scene plays without the level loading chain: its own scope under the project
// scope holds the game settings, the touch input and the targeting holder.
TEST_F(LevelLoadingTest, TheTestSceneScopeHoldsItsOwnBindings) {
    // Started directly and given two frames, since this scene has no level whose loading could be
    // awaited.
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kTest);
    game.Frames(2);
    auto* context = game.engine().FindObjectOfType<platform::ScopeContext>();
    ASSERT_NE(context, nullptr);
    platform::Scope* scope = context->scope();
    ASSERT_NE(scope, nullptr);
    // The parent is the project scope itself, with no game scene scope in between as there is for
    // a loaded level.
    EXPECT_EQ(scope->parent(), game.session().project().scope());
    EXPECT_NE(scope->TryResolve<const VALMOR::Core::ConfigAssets::SO_GameSettings>(), nullptr);
    EXPECT_NE(scope->TryResolve<VALMOR::PlayerSystems::UserInput>(), nullptr);
    EXPECT_NE(scope->TryResolve<VALMOR::LevelServices::TargetingSystem>(), nullptr);
}

}  // namespace
}  // namespace scenarios
