#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"
#include "platform/ui/RectTransform.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

int SavedCoins(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return nlohmann::json::parse(text)["ints"].value("Coins", 0);
}

// The bot scores the first level's steps; a finger then presses the win panel's continue button
// through the event system, and the second level comes up with the coins in the save.
TEST(CoinsScenarioTest, ScoredStepsAreBankedAndTheNextLevelLoadsAfterContinue) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    const platform::Ref<VALMOR::Core::GameScene::LevelManager> first(*game.level());
    auto& saver = game.session().project().scope()->Resolve<VALMOR::Core::Save::SimpleSaver>();
    const int before = saver.Coins();

    app::Autoplayer bot(1.0, 3);
    bool won = false;
    first->OnLevelPreEnded.Subscribe([&](bool win) { won = win; });
    // The bot throws until the level is won; the panel's button is pressed by hand below.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (!won) bot.Tick(game.engine());
            return won;
        },
        60 * 120));
    // The last step's reward is banked a second after its score.
    game.Frames(90);
    const int banked = saver.Coins() - before;
    EXPECT_GT(banked, 0);
    EXPECT_EQ(banked % 25, 0);
    EXPECT_EQ(SavedCoins(dir.Path()), saver.Coins()) << "banked coins are in prefs.json";

    // Continue appears 2 s after the strip.
    platform::GameObject* button = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            for (const auto& object : game.engine().objects().objects()) {
                if (object->name() == "ButtonContinue" && object->activeInHierarchy()) button = object.get();
            }
            return button != nullptr;
        },
        60 * 5));
    game.Frames(30);  // its pop-in animation
    const platform::Rect area = button->GetComponent<platform::RectTransform>()->ScreenRect();
    game.engine().touch().Press(0, 0.5f * (area.min + area.max));
    game.Frames(2);
    game.engine().touch().Release(0);
    ASSERT_TRUE(game.RunUntilLevelLoaded(1, first)) << "continue did not load the next level";
    EXPECT_EQ(saver.Coins(), before + banked) << "the balance carries into the next level";
}

}  // namespace
}  // namespace scenarios
