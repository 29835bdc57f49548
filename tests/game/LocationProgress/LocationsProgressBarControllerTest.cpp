/*
 * Runs the bar's controller inside a real fixture level and follows the bar from its first frame
 * to its switch-off. SetUp builds the bar, adds the data provider and the controller to the same
 * root, and injects the tree last, when the references are in place. The tests then start gameplay
 * or raise its event, let frames pass, and read the group's alpha and whether the object is still
 * active. The fade and the switch-off are checked apart because they run on different clocks.
 */
#include "game/LocationProgress/LocationsProgressBarController.h"

#include <string>

#include <gtest/gtest.h>

#include "game/Core/GameScene/LevelManager.h"
#include "game/LocationProgress/AuthoredBar.h"
#include "game/LocationProgress/LocationProgressDataProvider.h"
#include "game/LocationProgress/LocationProgressPart.h"
#include "game/LocationProgress/LocationsProgressBar.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelBuild.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::LocationProgress {
namespace {

using _6_Packages::LocationsProgressUI::Scripts::LocationsProgressBar;
using Packages::UI::LocationsProgress::Scripts::LocationProgressPart;

const platform::Color32 kCurrent{255, 255, 0, 255};
const platform::Color32 kLocked{40, 40, 40, 255};

// The first fixture level, given a bar built as a level carries it and injected from the level's scope.
class LocationsProgressBarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The build helper lives only as long as SetUp, so the level is kept in a member for the
        // tests to use.
        const support::LevelBuild build(game);
        level = build.level();
        platform::Engine& engine = game.engine();
        platform::Scope& scope = build.scope();
        const auto built = fixtures::AuthoredBar::Build(engine, "LocationsProgress");
        platform::GameObject& root = *built.root;
        group = built.group;
        currentImage = built.currentImage;
        nextImage = built.nextImage;
        bar = built.bar;
        bar->currentColor = kCurrent;
        // With both blink colours equal the blink cannot change the current part's colour, which
        // lets a test compare it exactly after a frame has run.
        bar->currentColorHighlighted = kCurrent;
        bar->lockedColor = kLocked;
        LocationProgressDataProvider& provider = root.AddComponent<LocationProgressDataProvider>();
        controller = &root.AddComponent<LocationsProgressBarController>();
        controller->bar = *bar;
        controller->dataProvider = provider;
        scope.InjectTree(root);
    }

    void Seconds(double seconds) { game.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    bool Active() const { return controller->gameObject().activeSelf(); }

    // Declared before the game, which is built on its path, so the directory also outlives the
    // game on teardown.
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    scenarios::ScenarioGame game{dir.Path()};
    platform::Ref<Core::GameScene::LevelManager> level;
    platform::CanvasGroup* group = nullptr;
    platform::Image* currentImage = nullptr;
    platform::Image* nextImage = nullptr;
    LocationsProgressBar* bar = nullptr;
    LocationsProgressBarController* controller = nullptr;
};

// Level 0 is step 0 of the first location, so part 0 is the current one and part 1 is already
// locked.
TEST_F(LocationsProgressBarControllerTest, ShowsTheLevelsLocationFromItsFirstFrame) {
    ASSERT_EQ(level->LevelIndex(), 0);
    game.Frames(1);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(currentImage->sprite, "location_city");
    EXPECT_EQ(nextImage->sprite, "location_clouds");
    EXPECT_EQ(bar->parts[0]->Image().color, kCurrent.ToColor());
    EXPECT_EQ(bar->parts[1]->Image().color, kLocked.ToColor());
}

TEST_F(LocationsProgressBarControllerTest, GameplayStartFadesTheBarOutThenSwitchesItOff) {
    game.Frames(1);
    level->StartGameplay();
    Seconds(0.15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.15);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-3f);
    // The waits so far add up to 0.15 + 0.15 + 0.6 = 0.9 seconds, and the next 0.1 completes the
    // full second. The fade has been over since 0.3.
    Seconds(0.6);
    EXPECT_TRUE(Active()) << "stays on until a second after the touch";
    Seconds(0.1);
    EXPECT_FALSE(Active());
}

TEST_F(LocationsProgressBarControllerTest, SwitchesOffOnRealTimeWhileTheGameIsPaused) {
    game.Frames(1);
    level->StartGameplay();
    // A time scale of zero holds the fade at its starting alpha, so the switch-off can only come
    // from a timer that ignores the scale.
    game.engine().time().timeScale = 0.0f;
    Seconds(1.0);
    EXPECT_FALSE(Active());
    EXPECT_EQ(group->alpha, 1.0f) << "the fade itself runs on game time";
}

TEST_F(LocationsProgressBarControllerTest, ReactsToTheFirstGameplayStartOnly) {
    game.Frames(1);
    level->StartGameplay();
    Seconds(1.0);
    ASSERT_FALSE(Active());
    // Undoes the first switch-off by hand, so that any reaction to the second event would show as
    // a lower alpha or an inactive object.
    controller->gameObject().SetActive(true);
    group->alpha = 1.0f;
    level->OnGameplayStart.Raise();
    Seconds(1.0);
    EXPECT_TRUE(Active());
    EXPECT_EQ(group->alpha, 1.0f);
}

}  // namespace
}  // namespace VALMOR::LocationProgress
