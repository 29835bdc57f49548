/*
 * Spawns a JumpingGuy into a booted game level and watches the animator of its figure. The spawn
 * goes through the level's scope, which is how the figure comes to stand on the level's own
 * column. Jumps are seen as the figure entering its "Block" state, and the test puts it back to
 * "Stand" after each one so the next can be noticed. The rhythm is measured in real time, at
 * normal speed and in slow motion.
 */
#include "game/Obstacles/Unique/JumpingGuy.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "game/Core/GameScene/LevelManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::Obstacles::Unique {
namespace {

using platform::AnimatorController;

// A figure that stands until "Block" sends it into its block state.
std::shared_ptr<const AnimatorController> FigureController() {
    // Both states share one looping clip because the tests look only at state names. No transition
    // leads back from "Block", so the figure stays there until something plays "Stand".
    auto controller = std::make_shared<AnimatorController>();
    controller->AddClip(platform::AnimationClip("Idle", 1.0f, true));
    controller->AddParameter("Block", AnimatorController::ParameterType::Trigger);
    const int layer = 0;
    controller->AddState(layer, {.name = "Stand", .clip = "Idle"});
    controller->AddState(layer, {.name = "Block", .clip = "Idle"});
    controller->AddTransition(layer,
                              {.from = "Stand", .to = "Block", .conditions = {{.parameter = "Block"}}});
    return controller;
}

// The first fixture level, with a jumping figure spawned into it through the level's scope as the
// level builder spawns obstacles.
class JumpingGuyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion, since everything after it needs a running level.
        ASSERT_TRUE(game.BootToFirstLevel());
        guy = &game.levelScope()
                   .Instantiate(guyTemplate, &game.level()->transform())
                   .GetComponent<JumpingGuy>()
                   ->gameObject();
        // The figure is looked up on the spawned copy by the name the template gave it, so the two
        // names must agree.
        figure = guy->transform().Find("Figure")->gameObject().GetComponent<platform::Animator>();
    }

    // Real seconds of frames; the times (real, since the spawn) at which the figure went into its block.
    std::vector<double> JumpsWithin(double seconds) {
        std::vector<double> jumps;
        const double start = game.engine().time().unscaledTime;
        // Adding one half before the cast rounds to the nearest whole number of frames.
        const int frames = static_cast<int>(seconds / scenarios::ScenarioGame::kFrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            game.Frames(1);
            if (figure->CurrentStateName() == "Block") {
                jumps.push_back(game.engine().time().unscaledTime - start);
                // Without this reset the figure would remain in "Block" and every later frame
                // would be counted as another jump.
                figure->Play("Stand");
            }
        }
        return jumps;
    }

    // Declared before the game because the game is constructed from its path; members are
    // initialised in declaration order.
    platform::ScratchDirectory dir;
    scenarios::ScenarioGame game{dir.Path()};
    const platform::Template guyTemplate{
        "JumpingGuy", [](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& root = e.CreateObject("JumpingGuy");
            auto& guy = root.AddComponent<JumpingGuy>();
            platform::GameObject& model = e.CreateObject("Figure", &root.transform());
            guy.animator = model.AddComponent<platform::Animator>(FigureController());
            guy.jumpInterval = 1.5f;
            return root;
        }};
    platform::GameObject* guy = nullptr;
    platform::Animator* figure = nullptr;
};

TEST_F(JumpingGuyTest, StandsOnTheLevelsColumn) {
    // The template builds just one child, the figure; the second is the column added at spawn,
    // already there before the test has run a frame.
    ASSERT_EQ(guy->transform().childCount(), 2);
    platform::Transform* column = guy->transform().Find("Column");
    ASSERT_NE(column, nullptr) << "the level's column template builds a \"Column\"";
    EXPECT_EQ(column->localPosition(), platform::Vector3(0.0f));
    EXPECT_EQ(game.level()->LevelSO()->LevelEnvironmentConfig->LevelColumnPrefab->name(), "Column");
}

// With an interval of 1.5 s, jumps fall at about 0, 1.5 and 3.0 s. The next would come at 4.5 s,
// outside the 4 s watched, so exactly three are expected.
TEST_F(JumpingGuyTest, JumpsAtOnceThenEveryIntervalOfRealTime) {
    const std::vector<double> jumps = JumpsWithin(4.0);
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_LT(jumps[0], 0.05) << "in its first frame, before any show-up";
    EXPECT_NEAR(jumps[1], 1.5, 0.05);
    EXPECT_NEAR(jumps[2], 3.0, 0.05);
}

// At a quarter speed the 4 real seconds hold only 1 game second. An interval counted in game time
// would give a single jump.
TEST_F(JumpingGuyTest, SlowMotionDoesNotChangeTheRhythm) {
    game.engine().time().timeScale = 0.25f;
    const std::vector<double> jumps = JumpsWithin(4.0);
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_NEAR(jumps[1], 1.5, 0.05);
    EXPECT_NEAR(jumps[2], 3.0, 0.05);
}

}  // namespace
}  // namespace VALMOR::Obstacles::Unique
