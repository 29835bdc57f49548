/*
 * Opens the shop in a fully loaded level on a range of screen sizes and checks that its parts
 * neither spill out nor collide. Each screen gets a fresh game, which runs one frame with the
 * panel open before any rectangle is read. Rectangles are looked up by object name and compared in
 * screen pixels, with y growing upward from the bottom edge.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/LevelHudTemplate.h"
#include "content/ShopTemplates.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/UI_ShopPanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x spans 0 to
// 10 and 10 to 20 count as apart.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Inclusive, so a rectangle that exactly fills the outer one still counts as inside.
bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

TEST(ShopLayoutTest, TheOpenShopFitsEveryScreenBesideTheShopButtonAndTheBalance) {
    struct Screen {
        int width, height;
        platform::Screen::Insets insets;
    };
    for (const Screen& screen : {Screen{540, 1170, {}}, Screen{1080, 2520, {}}, Screen{1080, 1920, {}},
                                 Screen{1170, 2532, {0, 102, 0, 141}}, Screen{1536, 2048, {}},
                                 Screen{1920, 1080, {}}, Screen{900, 700, {}}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        support::ShippedLevel game({.width = screen.width, .height = screen.height, .insets = screen.insets});
        // ASSERT leaves the whole test, so a game that is not ready also ends the checks for the
        // remaining screens.
        ASSERT_TRUE(game.ready());
        game.engine().FindObjectOfType<VALMOR::Shop::UI_ShopPanel>()->Open();
        game.Frame();
        const platform::Rect safe{{screen.insets.left, screen.insets.bottom},
                                  {static_cast<float>(screen.width) - screen.insets.right,
                                   static_cast<float>(screen.height) - screen.insets.top}};
        // A missing object is recorded as a failure under its name, and an empty rectangle lets
        // the remaining checks go on. ASSERT could not be used here, because it needs a function
        // that returns void.
        const auto rectOf = [&game](const std::string& name) {
            platform::RectTransform* layout = game.Find(name);
            EXPECT_NE(layout, nullptr) << name;
            return layout ? layout->ScreenRect() : platform::Rect{};
        };

        const platform::Rect backdrop = rectOf(ShopTemplates::kBackdrop);
        // The arguments run the other way from the board's check: the screen must lie inside the
        // backdrop, which may therefore be larger than the screen.
        EXPECT_TRUE(Inside(
            {{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}, backdrop))
            << "a tap at the screen's edge would reach the level";
        const platform::Rect board = rectOf(ShopTemplates::kBoard);
        EXPECT_TRUE(Inside(board, safe)) << "the board leaves the safe area";
        for (const char* hud : {"ShopButton", LevelHudTemplate::kBalance, "SettingsButton",
                                LevelHudTemplate::kLevelNumber, LevelHudTemplate::kLocationsBar})
            EXPECT_FALSE(Overlap(board, rectOf(hud))) << "the board covers " << hud;

        // On the board, apart: the title, the close button, the sign and every cell.
        std::vector<std::pair<std::string, platform::Rect>> pieces;
        for (const char* name :
             {ShopTemplates::kTitle, ShopTemplates::kCloseButton, ShopTemplates::kTooDearSign})
            pieces.emplace_back(name, rectOf(name));
        for (const VALMOR::Shop::ShopItem& item : ShopTemplates::Catalogue().Items()) {
            const std::string name = ShopTemplates::kCellPrefix + item.id;
            pieces.emplace_back(name, rectOf(name));
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(pieces[i].second, board)) << pieces[i].first << " leaves the board";
            // Starting at i + 1 compares each pair once and never a piece with itself.
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " overlaps " << pieces[j].first;
        }
    }
}

}  // namespace
}  // namespace content
