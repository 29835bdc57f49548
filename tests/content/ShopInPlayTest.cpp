/*
 * Plays the shop from the outside: taps go in at screen points, and results are read back from
 * labels, materials, child objects, the coin balance and recorded sounds. Boot writes a save and
 * starts the game on it, Tap presses the centre of a named object, and NextLevel ends the running
 * level and waits for its successor. The data folder belongs to the fixture, not to the game, so a
 * test can destroy the game and start another on the same save. A counter of gameplay starts shows
 * whether a tap went through the shop to the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "content/ShopTemplates.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/UI_ShopPanel.h"
#include "harness/GameHarness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScratchDirectory.h"

namespace content {
namespace {

using platform::Vector2;

// The shipped game on a phone's screen, from a save with some coins, played with taps on the screen.
class ShopInPlayTest : public ::testing::Test {
protected:
    // A new player's save: only the balance, and the looks `owned` as stored text.
    void Boot(int coins, const char* owned = nullptr) {
        // Destroyed before the file is touched, so nothing the running game writes can land in the
        // new save.
        game.reset();
        // Keys from an earlier Boot in the same test must not carry over, such as the uniform
        // bought in the first round of the loop over closers.
        std::filesystem::remove(dir / "prefs.json");
        platform::PrefsStore prefs(dir / "prefs.json");
        prefs.SetInt("Coins", coins);
        if (owned) prefs.SetString("OwnedLooks", owned);
        // Has to come before the game starts, since the game reads its save from this folder.
        prefs.Save();
        game.emplace(harness::GameHarness::Options{.dataDirectory = dir.Path()});
        ASSERT_TRUE(game->BootToFirstLevel());
        game->Frames(30);
        gameplayStarts = 0;
        // Subscribes to the current level's manager, so the count does not follow the levels that
        // come after it.
        game->level()->OnGameplayStart.Subscribe([this] { ++gameplayStarts; });
    }

    // The first active object of that name with a layout.
    platform::RectTransform* Find(const std::string& name) {
        // Inactive objects are skipped, so nullptr also means "there but not shown"; the tests of
        // the refusal sign rely on that.
        for (const auto& object : game->engine().objects().objects()) {
            if (object->name() != name || !object->activeInHierarchy()) continue;
            if (auto* rect = object->GetComponent<platform::RectTransform>()) return rect;
        }
        return nullptr;
    }
    // A short tap at a screen point (pixels, y up).
    void TapAt(Vector2 at) {
        // The frames between press and release let the game see the finger down before it goes up.
        // Those after the release let it react before the caller checks.
        game->engine().touch().Press(0, at);
        game->Frames(2);
        game->engine().touch().Release(0);
        game->Frames(3);
    }
    void Tap(const std::string& name) {
        platform::RectTransform* rect = Find(name);
        // A fatal failure in a helper returns from the helper alone: nothing is tapped, and the
        // calling test goes on with the failure recorded.
        ASSERT_NE(rect, nullptr) << name << " is not on the screen";
        const platform::Rect at = rect->ScreenRect();
        // The centre of the rectangle: corners (100, 200) and (300, 260) give a tap at (200, 230).
        TapAt(0.5f * (at.min + at.max));
    }
    VALMOR::Shop::UI_ShopPanel& Shop() {
        return *game->engine().FindObjectOfType<VALMOR::Shop::UI_ShopPanel>();
    }
    // What the price label of the look's cell says.
    std::string CellPrice(const std::string& id) {
        // Find sees active objects only, so the shop has to be open. The texts returned for a
        // missing cell or label make a failed comparison say which of them was absent.
        platform::RectTransform* cell = Find(ShopTemplates::kCellPrefix + id);
        if (!cell) return "no cell";
        for (const platform::Transform* child : cell->transform().children())
            if (child->gameObject().name() == "Price")
                return child->gameObject().GetComponent<platform::Text>()->text;
        return "no price";
    }
    // Asks the running game's saver, not the file on disk.
    int Coins() { return VALMOR::Core::Save::SimpleSaver::Instance()->Coins(); }
    std::string BalanceLabel() {
        return Find("Balance")->gameObject().GetComponentInChildren<platform::Text>()->text;
    }
    VALMOR::PlayerSystems::CharacterSkin& PlayerSkin() {
        return game->engine().FindObjectOfType<VALMOR::PlayerSystems::Player>()->CharacterSkin();
    }
    std::string Uniform() {
        const auto materials = PlayerSkin().characterRenderer->sharedMaterials();
        // The uniform is the base texture of material 3 and the skin is material 1, so a new
        // material order on the character has to be followed here. With fewer materials at throws.
        const platform::Texture* texture = materials.at(3)->GetTexture("_BaseMap");
        return texture ? texture->name() : std::string();
    }
    std::string SkinMaterial() { return PlayerSkin().characterRenderer->sharedMaterials().at(1)->name(); }
    std::string Headwear() {
        const platform::Transform& head = PlayerSkin().headWearHolder->transform();
        std::string worn;
        // Headwear that has been taken off can still be a child until its destruction is carried
        // out, so it is skipped. If two pieces are worn at once the names come back joined, as in
        // "A+B", and the comparison fails.
        for (const platform::Transform* child : head.children())
            if (!child->gameObject().IsPendingDestroy())
                worn += (worn.empty() ? "" : "+") + child->gameObject().name();
        return worn;
    }
    void NextLevel() {
        // Kept to tell the managers apart: without the comparison the wait could end at once on
        // the level that is just finishing.
        VALMOR::Core::GameScene::LevelManager* old = game->level();
        old->PreEndLevel(true);
        old->EndLevel();
        ASSERT_TRUE(
            game->RunUntil([&] { return game->level() && game->level() != old && game->Ready(); }, 900));
        game->Frames(30);
    }

    // Members are destroyed in reverse order, so the folder and the log capture, declared before
    // the game, outlast it.
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    std::optional<harness::GameHarness> game;
    int gameplayStarts = 0;
};

TEST_F(ShopInPlayTest, TheShopTakesItsOwnTapsAndTheFirstTouchAfterItStartsPlay) {
    // The whole scenario runs once for each way of closing the shop, each time from a fresh save.
    for (const char* closer : {ShopTemplates::kCloseButton, ShopTemplates::kBackdrop}) {
        SCOPED_TRACE(closer);
        Boot(500);
        // Remembered because the button slides away when play starts, so its position shows
        // whether that has happened.
        const Vector2 buttonAt = Find("ShopButton")->anchoredPosition;
        Tap("ShopButton");
        ASSERT_TRUE(Shop().IsOpen());
        Tap(ShopTemplates::kBoard);  // between the cells: nothing
        EXPECT_TRUE(Shop().IsOpen());
        Tap(std::string(ShopTemplates::kCellPrefix) + "uniform_red");
        // The red uniform costs 150, so 500 coins become 350.
        EXPECT_EQ(Coins(), 350);
        EXPECT_EQ(BalanceLabel(), "350");
        if (std::string(closer) == ShopTemplates::kBackdrop) {
            // Tap would aim at the backdrop's centre and not at a spot clear of the board.
            TapAt({5.0f, 5.0f});  // a corner of the screen, outside the board
        } else {
            Tap(closer);
        }
        EXPECT_FALSE(Shop().IsOpen());
        EXPECT_EQ(gameplayStarts, 0) << "a tap of the shop started the level";
        // Gives a slide set off by the closing tap time to show before the position is compared.
        game->Frames(30);
        EXPECT_EQ(Find("ShopButton")->anchoredPosition, buttonAt) << "the button left before play started";

        TapAt({270.0f, 400.0f});
        EXPECT_EQ(gameplayStarts, 1);
        game->Frames(30);
        EXPECT_GT(Find("ShopButton")->anchoredPosition.x, buttonAt.x)
            << "the button stays after the first touch";
        // Once play has started the button opens nothing, even while it is still on its way out.
        Find("ShopButton")->anchoredPosition = buttonAt;
        // The button has just been put back in its old place, so this tap hits it and the refusal
        // comes from the game having started, not from a miss.
        Tap("ShopButton");
        EXPECT_FALSE(Shop().IsOpen());
    }
}

// The shop's buttons tick like every other button of the game: the shop button, a cell, the ×.
TEST_F(ShopInPlayTest, EachOfTheShopsButtonsClicks) {
    Boot(400);
    const auto clicks = [this] {
        // The cast to a reference throws if the game runs on another audio backend, so the count
        // cannot silently stay at zero.
        const auto& backend =
            dynamic_cast<const platform::RecordingAudioBackend&>(game->engine().audio().backend());
        // Matches the start of the clip's name, so names with a suffix count too. The record
        // covers the whole run, which is why the test compares with the count taken before its
        // first tap.
        return std::count_if(backend.plays().begin(), backend.plays().end(),
                             [](const auto& play) { return play.clip.name().starts_with("ButtonClick"); });
    };
    const auto before = clicks();
    Tap("ShopButton");
    EXPECT_EQ(clicks(), before + 1) << "the shop button";
    // 400 coins cover the price of 150, so this is the click of a purchase, not of a refusal.
    Tap(std::string(ShopTemplates::kCellPrefix) + "uniform_red");
    EXPECT_EQ(clicks(), before + 2) << "a cell";
    Tap(ShopTemplates::kCloseButton);
    EXPECT_EQ(clicks(), before + 3) << "the close button";
}

TEST_F(ShopInPlayTest, APriceAboveTheBalanceIsRefusedWithASign) {
    Boot(120);
    Tap("ShopButton");
    EXPECT_EQ(Find(ShopTemplates::kTooDearSign), nullptr) << "the sign shows before a refusal";
    // The green uniform costs 1600, far above the 120 coins of this save.
    Tap(std::string(ShopTemplates::kCellPrefix) + "uniform_green");
    EXPECT_EQ(Coins(), 120);
    EXPECT_NE(Find(ShopTemplates::kTooDearSign), nullptr) << "no sign of the refusal";
    EXPECT_EQ(Uniform(), "uniform_blue");
    // No tap in between: the sign has to go away by itself within these 120 frames.
    game->Frames(120);
    EXPECT_EQ(Find(ShopTemplates::kTooDearSign), nullptr) << "the sign stays";
    EXPECT_TRUE(Shop().IsOpen());
}

TEST_F(ShopInPlayTest, ThePlayerWearsTheChoiceAtOnceAndOnTheNextLevelsAfterARestart) {
    Boot(1000);
    EXPECT_EQ(Uniform(), "uniform_blue");
    EXPECT_EQ(Headwear(), "HeadWear_CapBlue");
    Tap("ShopButton");
    Tap(std::string(ShopTemplates::kCellPrefix) + "uniform_red");
    Tap(std::string(ShopTemplates::kCellPrefix) + "skin_tan");
    game->Frames(1);
    EXPECT_EQ(Uniform(), "uniform_red") << "the character did not change into the bought uniform";
    EXPECT_EQ(SkinMaterial(), "skin_tan");
    EXPECT_EQ(Headwear(), "HeadWear_HeadbandRed") << "the old headwear stayed, or the new one is missing";
    Tap(ShopTemplates::kCloseButton);

    NextLevel();
    // The helpers look the player up again on each call, so these checks read the character of the
    // new level.
    EXPECT_EQ(Uniform(), "uniform_red");
    EXPECT_EQ(SkinMaterial(), "skin_tan");
    EXPECT_EQ(Headwear(), "HeadWear_HeadbandRed");

    // The first game is gone before the second opens the same folder. Boot cannot be used here, as
    // it would delete the save being tested.
    game.reset();
    game.emplace(harness::GameHarness::Options{.dataDirectory = dir.Path()});
    ASSERT_TRUE(game->BootToFirstLevel());
    game->Frames(30);
    // Both looks were paid for once, which leaves 450; a restart neither charges again nor gives
    // coins back.
    EXPECT_EQ(Coins(), 1000 - 150 - 400);
    EXPECT_EQ(Uniform(), "uniform_red") << "the choice did not survive the restart";
    EXPECT_EQ(Headwear(), "HeadWear_HeadbandRed");
}

TEST_F(ShopInPlayTest, TheBallInTheHandAndEveryLaterBallTakeTheChosenLook) {
    const VALMOR::Shop::BallLook& sky = ShopTemplates::Catalogue().Find("ball_sky")->ball;
    // Looks the ball up on each call, since the next level may hold a different object.
    const auto heldBall = [this] {
        return game->engine()
            .FindObjectOfType<VALMOR::LevelServices::TargetingSystem>()
            ->BallObject()
            ->GetComponent<VALMOR::BallSystems::Ball>();
    };
    const auto bodyColour = [](const VALMOR::BallSystems::Ball& ball) {
        return ball.ballRenderer->sharedMaterial()->GetColor("_BaseColor");
    };
    Boot(2000);
    // Taken before any look is chosen; the orange ball has to bring back this colour at the end.
    const platform::Color authored = bodyColour(*heldBall());
    Tap("ShopButton");
    Tap(std::string(ShopTemplates::kCellPrefix) + "ball_sky");
    // Checked with the shop still open and no throw in between, so the look must have reached the
    // ball already held.
    EXPECT_EQ(bodyColour(*heldBall()), sky.ball) << "the ball in the hand kept its old look";
    Tap(ShopTemplates::kCloseButton);

    NextLevel();
    const VALMOR::BallSystems::Ball& next = *heldBall();
    EXPECT_EQ(bodyColour(next), sky.ball);
    EXPECT_EQ(next.fireTrail->startColor, sky.trail) << "the fireball's trail is not the look's";
    EXPECT_EQ(next.fireTrail->endColor, sky.trailFade);

    Tap("ShopButton");
    Tap(std::string(ShopTemplates::kCellPrefix) + "ball_orange");
    EXPECT_EQ(bodyColour(*heldBall()), authored);
}

TEST_F(ShopInPlayTest, AnUnknownSavedLookIsWarnedAboutOnceInARun) {
    // The save lists one id the catalogue does not know and one it does. With 0 coins nothing can
    // be bought, so the owned red uniform can only come from the save.
    Boot(0, R"(["uniform_gold","uniform_red"])");
    // Two more levels give the warning chances to repeat within the same run.
    NextLevel();
    NextLevel();
    int warnings = 0;
    // Counts only warnings that name the unknown look, so other warnings do not disturb the
    // result.
    for (const auto& line : log.Lines())
        if (line.level == platform::LogLevel::Warning && line.text.find("uniform_gold") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    // The cells can be found only while the shop is open.
    Tap("ShopButton");
    EXPECT_EQ(CellPrice("uniform_red"), "OWNED") << "the known look was lost with the unknown one";
    EXPECT_EQ(CellPrice("uniform_green"), "1600");
}

}  // namespace
}  // namespace content
