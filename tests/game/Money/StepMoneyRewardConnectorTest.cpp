/*
 * Follows money from a throw to the saved balance: contacts build up a sum, the ring or a fall
 * decides it, and the connector banks a scored sum one second later. The fixture assembles a
 * level, its canvas and a save store on a scratch file, and injects the step controller and the
 * reward. Tests hand the level over with Start, throw and touch balls by direct calls, and step
 * time with the rig. Results are read in four places: the panel, the balance text, the saver and
 * the file itself.
 */
#include "game/Money/StepMoneyRewardConnector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallTemplate.h"
#include "game/Core/Save/SaverProject.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/LevelServices/LevelRig.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/Money/StepMoneyReward.h"
#include "game/Money/UI_StepMoneyRewardPanel.h"
#include "game/UI/AuthoredMainGameCanvas.h"
#include "game/UI/UI_MoneyPanel.h"
#include "platform/di/BindingBuilder.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneGraph.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Money {
namespace {

using BallSystems::Ball;
using Core::Save::SimpleSaver;
using LevelServices::testing::HandBallManager;
using LevelServices::testing::LevelRig;

constexpr int kStartCoins = 150;
// The log line counted as one save, which lets tests tell a repeated save from a single one even
// when the balance stays the same.
constexpr const char* kSaved = "SAVING PREFS";

// A one-step level handed to its step controller, with the pieces of the level template around the
// reward: the main game canvas with its reward panel, the balance display, the step reward and its
// connector; the save store on an empty prefs file. Balls come from the ball template through the
// level scope and are thrown by raising the character's ball manager's throw.
class StepMoneyRewardConnectorTest : public ::testing::Test {
protected:
    StepMoneyRewardConnectorTest() {
        // The save store is up with its starting coins before any part of the level is built.
        saver = &Core::Save::testing::StartSaverProject(project, prefs, kStartCoins);

        platform::Engine& engine = rig.engine;
        // Covers the rest of the constructor, so fields and injection are complete before the
        // batch closes.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::Transform* root = &rig.levelRoot->transform();
        steps = &engine.CreateObject("LevelStepsController", root)
                     .AddComponent<LevelServices::LevelStepsController>();
        ui = UI::fixtures::AuthoredMainGameCanvas::Build(engine);
        ui.root->transform().SetParent(root);
        // The money panel writes the balance into this text, so the tests keep it to read what the
        // player would see.
        balance = &engine.CreateObject("Balance", &ui.root->transform()).AddComponent<platform::Text>();
        engine.CreateObject("MoneyPanel", &ui.root->transform()).AddComponent<UI::UI_MoneyPanel>().textTMP =
            *balance;

        money.Bind<LevelServices::LevelStepsController>().FromInstance(*steps);
        money.Bind<UI::UI_MainGameCanvas>().FromInstance(*ui.canvas);
        money.Start();
        platform::GameObject& rewardObject = engine.CreateObject("StepMoneyReward", root);
        reward = &rewardObject.AddComponent<StepMoneyReward>();
        // Must be set before the injection below, as the connector works on this reward.
        rewardObject.AddComponent<StepMoneyRewardConnector>().stepMoneyReward = *reward;
        money.InjectTree(steps->gameObject());
        money.InjectTree(rewardObject);

        platform::GameObject& giverObject = engine.CreateObject("Giver");
        giver = &giverObject.AddComponent<platform::BoxCollider>();
        giverObject.AddComponent<BallSystems::BallCollisionBehaviour>().IsMoneyRewardGiver = true;
        platform::GameObject& breakerObject = engine.CreateObject("Breaker");
        breaker = &breakerObject.AddComponent<platform::BoxCollider>();
        breakerObject.AddComponent<BallSystems::BallCollisionBehaviour>().IsClearShotBreaker = true;
    }

    // Building is kept apart from Init so that a test can throw a ball while the level exists but
    // has not been handed over.
    void Build() { built = rig.builder->BuildLevel(rig.Level({6})); }
    void Start() {
        Build();
        steps->Init(built);
        rig.Frame();
    }

    // Raises the throw event itself, so the ball counts as thrown without any motion. The level
    // must have been built, as the ball manager comes from its player.
    Ball& Throw() {
        Ball& ball = *rig.scope.Instantiate(ballTemplate).GetComponent<Ball>();
        Balls().OnBallWasThrown.Raise(ball);
        return ball;
    }
    static void Touch(Ball& ball, platform::Collider& other) {
        platform::Collision collision;
        collision.collider = &other;
        ball.OnCollisionEnter(collision);
    }
    // Puts the ball below the floor and runs one frame, which is enough for the throw to count as
    // lost.
    void Fall(Ball& ball) {
        ball.transform().SetPosition({0.0f, -1.5f, 0.0f});
        rig.Frame();
    }

    // The cast is unchecked and relies on the rig giving its player this kind of ball manager.
    HandBallManager& Balls() const { return static_cast<HandBallManager&>(built.Player->BallManager()); }
    // Opens the file anew on each call, so it reads what reached the disk and not what the live
    // store holds. The default of -1 cannot be mistaken for a balance used here.
    int SavedCoins() const { return platform::PrefsStore(directory / "prefs.json").GetInt("Coins", -1); }
    const std::string& RewardText() const { return ui.rewardPanel->textTMP->text; }
    float RewardAlpha() const { return ui.rewardPanel->canvasGroup->alpha; }
    float BalanceScale() const { return balance->transform().localScale().x; }

    // Declared first, so it is already capturing while the other members are built.
    platform::LogCapture log;
    platform::ScratchDirectory directory;
    platform::PrefsStore prefs{directory / "prefs.json"};
    LevelRig rig;
    platform::Scope project{rig.engine, "Project"};
    // A child of the rig's scope: it adds the step controller and the canvas on top of what the
    // level already binds.
    platform::Scope money{rig.engine, "Money", &rig.scope};
    SimpleSaver* saver = nullptr;
    LevelServices::LevelStepsController* steps = nullptr;
    UI::fixtures::AuthoredMainGameCanvas ui;
    platform::Text* balance = nullptr;
    StepMoneyReward* reward = nullptr;
    platform::Collider* giver = nullptr;
    platform::Collider* breaker = nullptr;
    platform::Template ballTemplate = BallSystems::test::MakeBallTemplate();
    LevelServices::LevelBuilder::BuiltLevelData built;
};

TEST_F(StepMoneyRewardConnectorTest, AScoredSumReachesTheSavedBalanceOneSecondAfterTheRing) {
    Start();
    Ball& ball = Throw();
    Touch(ball, *giver);
    rig.Seconds(0.25);
    EXPECT_EQ(RewardText(), "+25$");
    // The second contact makes 50, and a ring without a breaker contact adds 200, which gives the
    // 250 expected below.
    Touch(ball, *giver);
    ball.AtGotInRing();
    EXPECT_EQ(saver->Coins(), kStartCoins) << "not at the score";

    // Stops one frame short of the full second, so the single frame after the checks is the one
    // that must bank.
    rig.Seconds(1.0 - LevelRig::kFrame);
    EXPECT_EQ(RewardText(), "+250$");
    EXPECT_EQ(saver->Coins(), kStartCoins);
    EXPECT_EQ(log.Count(kSaved), 0);
    rig.Frame();
    EXPECT_EQ(saver->Coins(), kStartCoins + 250);
    EXPECT_EQ(balance->text, "400");
    EXPECT_EQ(SavedCoins(), kStartCoins + 250);

    // Long enough for a second bank to show up and for the panel to fade out.
    rig.Seconds(3.0);
    EXPECT_EQ(saver->Coins(), kStartCoins + 250) << "banked once";
    EXPECT_EQ(log.Count(kSaved), 1);
    EXPECT_FLOAT_EQ(RewardAlpha(), 0.0f);
}

TEST_F(StepMoneyRewardConnectorTest, ALostSumNeverTouchesTheBalance) {
    Start();
    Ball& ball = Throw();
    Touch(ball, *giver);
    Touch(ball, *giver);
    // Two contacts of 25 are lost, so the panel shows minus 50 while the balance stays untouched.
    Fall(ball);
    EXPECT_EQ(RewardText(), "-50$");
    rig.Seconds(3.0);
    EXPECT_EQ(saver->Coins(), kStartCoins);
    EXPECT_EQ(balance->text, "150");
    EXPECT_EQ(log.Count(kSaved), 0);
    // The store began without a file, so its absence proves that nothing was written at all.
    EXPECT_FALSE(std::filesystem::exists(directory / "prefs.json"));
}

TEST_F(StepMoneyRewardConnectorTest, ThrowsArePaidOnlyOnceTheLevelIsHandedOver) {
    Build();
    Ball& early = Throw();
    Touch(early, *giver);
    early.AtGotInRing();
    // Longer than the one second before a bank, so a late payment would have shown by now.
    rig.Seconds(1.5);
    EXPECT_EQ(RewardText(), "");
    EXPECT_EQ(log.Count(kSaved), 0);

    steps->Init(built);
    Ball& ball = Throw();
    ball.AtGotInRing();
    rig.Seconds(1.5);
    // Only the 200 of the second throw is added; the 225 that the early ball would have earned
    // must not turn up.
    EXPECT_EQ(saver->Coins(), kStartCoins + 200);
}

// The panel shows nothing for a throw that earned nothing, though it still holds the previous
// throw's text; the balance is still "changed" by 0 and saved, on time.
TEST_F(StepMoneyRewardConnectorTest, ABankedZeroKeepsThePanelQuietAndStillSaves) {
    Start();
    Ball& first = Throw();
    Touch(first, *giver);
    // The breaker contact costs the 200 for a clear shot, so only the 25 from the giver is left.
    Touch(first, *breaker);
    first.AtGotInRing();
    rig.Seconds(2.0);
    ASSERT_EQ(RewardText(), "+25$");
    ASSERT_FLOAT_EQ(RewardAlpha(), 0.0f);
    // The text's resting place, taken once the panel is quiet, to catch any movement in the frames
    // that follow.
    const platform::Vector3 rest = ui.rewardPanel->textTMP->transform().localPosition();
    ASSERT_EQ(log.Count(kSaved), 1);

    Ball& second = Throw();
    Touch(second, *breaker);
    second.AtGotInRing();
    // The save is due at index 63, the 64th frame after the ring, and the loop then runs as long
    // again to catch a late flash of the panel or a further save.
    for (int frame = 0; frame < 128; ++frame) {
        rig.Frame();
        ASSERT_FLOAT_EQ(RewardAlpha(), 0.0f) << "frame " << frame;
        ASSERT_EQ(ui.rewardPanel->textTMP->transform().localPosition(), rest) << "frame " << frame;
        ASSERT_EQ(log.Count(kSaved), frame < 63 ? 1 : 2) << "frame " << frame;
    }
    EXPECT_EQ(RewardText(), "+25$");
    EXPECT_EQ(saver->Coins(), kStartCoins + 25);
    EXPECT_EQ(SavedCoins(), kStartCoins + 25);
}

// Two scores a quarter second apart bank a quarter second apart: the second punch of the balance
// starts over from unit scale and runs its full half second.
TEST_F(StepMoneyRewardConnectorTest, QuickBanksReplaceTheBalancePunch) {
    Start();
    Throw().AtGotInRing();
    // On a clock that starts at the first ring, the banks fall at 1.0 and 1.25 seconds. The first
    // adds 200 to reach 350 and the second adds 225 to reach 575.
    rig.Seconds(0.25);
    Ball& second = Throw();
    Touch(second, *giver);
    second.AtGotInRing();

    rig.Seconds(1.0 - 0.25);
    EXPECT_EQ(balance->text, "350");
    rig.Seconds(0.25);
    EXPECT_EQ(balance->text, "575");
    // The clock is now at 1.55 seconds: a punch started at 1.0 would have ended at 1.5, while the
    // one started at 1.25 runs until 1.75.
    rig.Seconds(0.3);
    EXPECT_NE(BalanceScale(), 1.0f) << "the first punch would have ended by now";
    rig.Seconds(0.25);
    EXPECT_FLOAT_EQ(BalanceScale(), 1.0f);
    EXPECT_EQ(SavedCoins(), kStartCoins + 200 + 225);
}

// The balance stops at the largest one the save store loads, rather than overflowing into a debt.
TEST_F(StepMoneyRewardConnectorTest, AScoreOnANearlyFullBalanceFillsItToTheTop) {
    // Leaves room for 100 more coins, so the 200 of a clear shot would pass the largest int by
    // 100.
    saver->SetCoins(2147483647 - 100);
    Start();
    Throw().AtGotInRing();
    rig.Seconds(1.5);
    EXPECT_EQ(saver->Coins(), 2147483647);
    EXPECT_EQ(SavedCoins(), 2147483647);
    // A further score on a full balance must leave it at the top.
    Throw().AtGotInRing();
    rig.Seconds(1.5);
    EXPECT_EQ(saver->Coins(), 2147483647);
    EXPECT_EQ(balance->text, "2147483647");
}

}  // namespace
}  // namespace VALMOR::Money
