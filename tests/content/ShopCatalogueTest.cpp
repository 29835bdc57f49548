/*
 * Holds the shop's catalogue against the running game: ids and defaults must match what the skins
 * hub, the settings and the held ball use, and prices must fit the coins a bot earns. The first
 * test boots one level and reads its objects. The second has the bot play three runs of growing
 * length, each in a scratch folder of its own, so that no coins carry over from one run to the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ShopTemplates.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "game/Shop/ShopCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "support/BotRun.h"
#include "support/ScratchDirectory.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using VALMOR::Shop::ShopItem;
using VALMOR::Shop::ShopSlot;

// Keeps the catalogue's order, so comparing the result with the hub's lists checks the order as
// well as the ids.
std::vector<std::string> Ids(ShopSlot slot) {
    std::vector<std::string> ids;
    for (const ShopItem& item : ShopTemplates::Catalogue().Items())
        if (item.slot == slot) ids.push_back(item.id);
    return ids;
}

TEST(ShopCatalogueContentTest, TheShopSellsTheHubsPiecesAndItsDefaultsAreWhatTheGameWearsUnchosen) {
    support::ShippedLevel game;
    ASSERT_TRUE(game.ready());
    const auto& hub = *game.engine().FindObjectOfType<VALMOR::PlayerSystems::CharactersSkinsHub>();
    EXPECT_EQ(Ids(ShopSlot::Uniform), hub.uniformTextures);
    EXPECT_EQ(Ids(ShopSlot::Skin), hub.skinMaterials);

    const VALMOR::Shop::ShopCatalogue& shop = ShopTemplates::Catalogue();
    const auto& configured = game.pack().GameSettings->PlayerSkinSet;
    EXPECT_EQ(shop.Default(ShopSlot::Uniform).id, configured.UniformTexture);
    EXPECT_EQ(shop.Default(ShopSlot::Skin).id, configured.SkinMaterial);
    EXPECT_EQ(hub.headWears.front(), configured.HairPrefab)
        << "the default uniform's headwear is the configured one";

    // Wearing the default ball again puts back the ball as its template draws it.
    const auto* held = game.Targeting().BallObject();
    ASSERT_NE(held, nullptr);
    const auto& ball = *held->GetComponent<VALMOR::BallSystems::Ball>();
    const VALMOR::Shop::BallLook& look = shop.Default(ShopSlot::Ball).ball;
    // The default ball's colours live both in the catalogue and in the ball the game builds;
    // changing one of them alone fails here.
    EXPECT_EQ(ball.ballRenderer->sharedMaterial()->GetColor("_BaseColor"), look.ball);
    EXPECT_EQ(ball.fireTrail->startColor, look.trail);
    EXPECT_EQ(ball.fireTrail->endColor, look.trailFade);
}

TEST(ShopCatalogueContentTest, PricesRiseFromTheFirstLocationsCoinsToAboutThoseOfTheWholePack) {
    std::vector<int> prices;
    for (const ShopSlot slot : {ShopSlot::Uniform, ShopSlot::Skin, ShopSlot::Ball}) {
        std::vector<int> slotPrices;
        for (const ShopItem& item : ShopTemplates::Catalogue().Items())
            if (item.slot == slot) slotPrices.push_back(item.price);
        EXPECT_TRUE(std::is_sorted(slotPrices.begin(), slotPrices.end())) << "each slot's looks by price";
        // Leaves out the first price of each slot, its lowest once the order check holds, so
        // prices.front() is the cheapest of the remaining looks. Each slot needs at least one item
        // for begin() + 1 to be valid.
        prices.insert(prices.end(), slotPrices.begin() + 1, slotPrices.end());
    }
    // Sorted across the slots, so an index is a rank: prices[1] is the second cheapest and
    // prices[3] the fourth.
    std::sort(prices.begin(), prices.end());

    // A good player (the bot at skill 0.8) from a fresh save.
    platform::ScratchDirectory firstLevel;
    const int levelOne = support::PlayBot({.dataDir = firstLevel.Path(), .levels = 1, .skill = 0.8})["coins"];
    EXPECT_GE(levelOne, prices.front()) << "the first level does not pay for the cheapest look";
    platform::ScratchDirectory firstLocation;
    const int locationOne =
        support::PlayBot({.dataDir = firstLocation.Path(), .levels = 6, .skill = 0.8})["coins"];
    // Each price is compared with the coins by itself, not added to the cheaper ones.
    EXPECT_GE(locationOne, prices[1]) << "the first location pays for no second look";
    EXPECT_LT(locationOne, prices[3]) << "the first location already pays for the fourth cheapest look";
    // Enough tries to win all 36 levels, losses retried.
    platform::ScratchDirectory pack;
    const auto summary = support::PlayBot({.dataDir = pack.Path(), .levels = 50, .skill = 0.8});
    // With fewer wins the coins would not stand for the whole pack, so the price checks below are
    // not reached.
    ASSERT_GE(summary["levels_won"].get<int>(), 36);
    const int wholePack = summary["coins"];
    EXPECT_LE(prices.back(), wholePack) << "the dearest look is out of reach after the pack";
    // Integer arithmetic: with 5001 coins, 15003 / 4 gives 3750, so the dearest look has to cost
    // from 3750 to 5001.
    EXPECT_GE(prices.back(), wholePack * 3 / 4) << "the dearest look comes long before the pack's end";
}

}  // namespace
}  // namespace content
