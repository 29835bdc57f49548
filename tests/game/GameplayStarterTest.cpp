/*
 * Boots the whole game on fixture content and touches the screen to see when gameplay starts.
 * Touches pass through the engine's input to the level's own user input; the effects are read from
 * the level's events and from the level start records in the journal. The first test follows one
 * level through a refused touch, an accepted one and later ones, and the second restarts the level
 * to show that the start is armed afresh.
 */
#include "game/GameplayStarter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/EventSystem.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace VALMOR {
namespace {

using Core::GameScene::LevelManager;
using platform::Vector2;
using PlayerSystems::UserInput;

// The game on the fixture content, booted into its first level.
class GameplayStarterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.BootToFirstLevel()); }

    // The current level's input, as its level scope binds it.
    UserInput& LevelInput() {
        // The result belongs to the current level instance, so it must be fetched again after a
        // restart.
        return game.level()
            ->gameObject()
            .GetComponent<platform::ScopeContext>()
            ->scope()
            ->Resolve<UserInput>();
    }
    // The count covers the whole journal, so it keeps growing across levels. The match is on raw
    // text, so a space after the colon in the record would break it.
    long LevelStartRecords() const {
        const std::vector<std::string> lines = game.JournalLines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(R"("event":"level_start")") != std::string::npos;
        });
    }
    // A whole touch: down, a drag up by `dragPixels` in the next frame, up.
    void Touch(Vector2 at, float dragPixels = 0.0f) {
        platform::TouchInput& touch = game.engine().touch();
        touch.Press(0, at);
        game.Frames(1);
        touch.MoveTo(0, at + Vector2{0.0f, dragPixels});
        game.Frames(1);
        touch.Release(0);
        game.Frames(2);
    }

    // The game takes its path from this directory, so the directory must be created before it and
    // outlive it.
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    scenarios::ScenarioGame game{dir.Path()};
};

TEST_F(GameplayStarterTest, TheFirstAcceptedTouchStartsGameplayOnceBeforeItIsTracked) {
    platform::Ref<LevelManager> level = game.level();
    UserInput& input = LevelInput();
    std::vector<std::string> order;
    // Both subscriptions write to one list, so its contents also show which event came first.
    level->OnGameplayStart.Subscribe([&] { order.push_back("gameplay"); });
    input.OnValueChanged.Subscribe([&](float) { order.push_back("value"); });

    const auto* ui = game.engine().FindObjectOfType<platform::EventSystem>();
    ASSERT_NE(ui, nullptr);
    const Vector2 onSettings{1000.0f, 1840.0f};  // the settings button
    const Vector2 onField{540.0f, 600.0f};
    // Checks that the two points really lie on and off the interface, since a moved button would
    // make the rest meaningless.
    ASSERT_TRUE(ui->IsPointerOverUI(onSettings));
    ASSERT_FALSE(ui->IsPointerOverUI(onField));

    ASSERT_TRUE(input.InputAllowed()) << "the first throw is ready once the level shows";
    Touch(onSettings, 100.0f);
    EXPECT_TRUE(order.empty()) << "a finger on the settings menu is not taken";
    EXPECT_EQ(LevelStartRecords(), 0);

    // Moved in the frame of the down, so the tracking's first pass, inside the finger-down, changes the
    // value.
    platform::TouchInput& touch = game.engine().touch();
    touch.Press(0, onField);
    touch.MoveTo(0, onField + Vector2{0.0f, 100.0f});
    game.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"gameplay", "value"}));
    EXPECT_EQ(LevelStartRecords(), 1);
    touch.Release(0);
    game.Frames(2);

    Touch(onField, 100.0f);
    Touch(onField);
    // Counts the gameplay entries alone, because dragging may go on adding value entries.
    EXPECT_EQ(std::count(order.begin(), order.end(), "gameplay"), 1) << "later touches do not start it again";
    EXPECT_EQ(LevelStartRecords(), 1);
}

TEST_F(GameplayStarterTest, EveryLevelInstanceStartsOnItsOwnFirstTouch) {
    platform::Ref<LevelManager> first = game.level();
    // A weak reference rather than a plain one, so that it can be tested once the restart has
    // destroyed the input.
    platform::Ref<UserInput> firstInput(LevelInput());
    Touch({540.0f, 600.0f});
    EXPECT_EQ(LevelStartRecords(), 1);

    first->PreEndLevel(false);
    first->RestartLevel();
    ASSERT_TRUE(game.RunUntilLevelLoaded(0, first));
    EXPECT_FALSE(firstInput) << "a new instance has its own input";
    ASSERT_TRUE(LevelInput().InputAllowed());
    Touch({540.0f, 600.0f});
    Touch({540.0f, 600.0f});
    // One record from the first instance and one from the second, whose second touch adds none.
    EXPECT_EQ(LevelStartRecords(), 2);
}

}  // namespace
}  // namespace VALMOR
