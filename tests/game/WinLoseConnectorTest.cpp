/*
 * Follows a level's result from the event that decides it to the level loaded afterwards. The
 * fixture adds the parts of the result flow to a running level and binds them in a child scope; a
 * test then raises the last step's end or the loss of all balls. It checks in turn the pre-end
 * event, the panel and strip, the player's animation and the one button offered, and finally
 * presses that button and waits for the load.
 */
#include "game/WinLoseConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ThrowerAnimations.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/IBallsLeftCounter.h"
#include "game/PlayerSystems/PlayerAnimationEventsHandler.h"
#include "game/PlayerSystems/PlayerAnimations.h"
#include "game/UI/AuthoredMainGameCanvas.h"
#include "game/WinLoseAnimationTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "support/LevelBuild.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR {
namespace {

using Core::GameScene::LevelManager;

// Adds nothing of its own; it gives AddComponent a concrete type, and the test raises the
// inherited OnAllBallsLost itself.
class BallsBudget final : public PlayerSystems::IBallsLeftCounter {};

// The first fixture level, with the result flow's parts put into it and injected from a scope
// under its level scope: a step controller and a ball budget whose ends the tests raise, the main
// game canvas and the player's animations with their result trigger.
class WinLoseConnectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const support::LevelBuild build(game);
        level = build.level();
        platform::Engine& engine = game.engine();
        platform::Transform* root = &build.root();
        steps = &engine.CreateObject("LevelStepsController", root)
                     .AddComponent<LevelServices::LevelStepsController>();
        budget = &engine.CreateObject("BallsLeftCounter", root).AddComponent<BallsBudget>();
        ui = UI::fixtures::AuthoredMainGameCanvas::Build(engine);
        // The canvas is built on its own and only then moved under the level's root, beside the
        // other parts.
        ui.root->transform().SetParent(root);

        // A child of the level's scope: it holds only the three bindings below, and the level's
        // own services stay with the parent.
        scope = std::make_unique<platform::Scope>(engine, "Result", &build.scope());
        scope->Bind<LevelServices::LevelStepsController>().FromInstance(*steps);
        scope->Bind<PlayerSystems::IBallsLeftCounter>().FromInstance(*budget);
        scope->Bind<UI::UI_MainGameCanvas>().FromInstance(*ui.canvas);
        // The bindings are complete before the start, and the objects are injected only after it.
        scope->Start();

        platform::GameObject& player = engine.CreateObject("Player", root);
        platform::GameObject& model = engine.CreateObject("Model", &player.transform());
        playerAnimator =
            &model.AddComponent<platform::Animator>(content::ThrowerAnimations::CreateController());
        auto& animations = player.AddComponent<PlayerSystems::PlayerAnimations>();
        animations.animator = *playerAnimator;
        // The events handler sits on the model beside the animator, while PlayerAnimations is on
        // the parent object and refers to both.
        animations.animationEventsHandler = model.AddComponent<PlayerSystems::PlayerAnimationEventsHandler>();
        player.AddComponent<WinLoseAnimationTrigger>().playerAnimations = animations;
        platform::GameObject& connector = engine.CreateObject("WinLoseConnector", root);
        connector.AddComponent<WinLoseConnector>();
        // Injection comes last, when the components exist and their references to one another are
        // set.
        scope->InjectTree(player);
        scope->InjectTree(connector);

        // What the pre-end's listeners see: the flag, and whether the panel already shows.
        level->OnLevelPreEnded.Subscribe([this](bool win) {
            // std::to_string turns the flag into 0 or 1, so "win, panel shown 0" means that the
            // panel was still hidden when the event was raised.
            preEnds.push_back(std::string(win ? "win" : "lose") + ", panel shown " +
                              std::to_string(ui.resultPanel->gameObject().activeSelf()));
        });
    }
    // Ends the scope while the engine inside `game`, on which it was built, still exists.
    void TearDown() override { scope.reset(); }

    void Seconds(double seconds) { game.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Unlike the button's own flag, this also needs its parents to be active, so a button inside a
    // hidden panel does not count.
    bool Shown(platform::Animator* button) const { return button->gameObject().activeInHierarchy(); }

    platform::ScratchDirectory dir;
    platform::LogCapture log;
    scenarios::ScenarioGame game{dir.Path()};
    platform::Ref<LevelManager> level;
    LevelServices::LevelStepsController* steps = nullptr;
    BallsBudget* budget = nullptr;
    UI::fixtures::AuthoredMainGameCanvas ui;
    platform::Animator* playerAnimator = nullptr;
    std::unique_ptr<platform::Scope> scope;
    std::vector<std::string> preEnds;
};

TEST_F(WinLoseConnectorTest, TheLastStepWinsAndContinueLoadsTheNextLevel) {
    Seconds(0.5);
    EXPECT_FALSE(ui.resultPanel->gameObject().activeSelf());

    steps->OnLastStepEnded.Raise();
    // The exact list also shows that the event came once only, and before the panel was switched
    // on.
    EXPECT_EQ(preEnds, (std::vector<std::string>{"win, panel shown 0"}));
    EXPECT_TRUE(ui.resultPanel->gameObject().activeSelf());
    EXPECT_EQ(ui.strip->CurrentStateName(), "ShowVictory");
    Seconds(0.5);
    EXPECT_EQ(playerAnimator->CurrentStateName(), "Finish");
    // With the half second above this makes 2.5 s since the win, time enough for the continue
    // button to appear.
    Seconds(2.0);
    EXPECT_TRUE(Shown(ui.continueButton));
    EXPECT_FALSE(Shown(ui.restartButton));

    ui.canvas->InvokeContinuePressed();
    // The fixture level has index 0, so continuing must lead to 1.
    EXPECT_TRUE(game.RunUntilLevelLoaded(1, level));
}

TEST_F(WinLoseConnectorTest, LosingTheLastBallLosesAndRestartReloadsTheLevel) {
    budget->OnAllBallsLost.Raise();
    EXPECT_EQ(preEnds, (std::vector<std::string>{"lose, panel shown 0"}));
    EXPECT_TRUE(ui.resultPanel->gameObject().activeSelf());
    EXPECT_EQ(ui.strip->CurrentStateName(), "ShowLose");
    // Covers both the change to the Lose animation and the wait for the restart button.
    Seconds(1.5);
    EXPECT_EQ(playerAnimator->CurrentStateName(), "Lose");
    EXPECT_TRUE(Shown(ui.restartButton));
    EXPECT_FALSE(Shown(ui.continueButton));

    ui.canvas->InvokeRestartPressed();
    // A restart keeps index 0, so the index alone cannot tell the reloaded level from the one that
    // ended; the old manager is passed as well.
    EXPECT_TRUE(game.RunUntilLevelLoaded(0, level));
}

}  // namespace
}  // namespace VALMOR
