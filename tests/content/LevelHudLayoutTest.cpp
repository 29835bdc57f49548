/*
 * Starts a level at eight screen setups, one of them with safe-area insets, and gathers the pixel
 * rect of each HUD piece. The pieces are checked against the safe area one by one and then against
 * each other in pairs, except for pairs known never to show together. The balls counter hangs in
 * the world, so its rect comes through the camera and joins only for the pair checks. A second
 * test looks up a sprite for each location name in the game's settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelHudTemplate.h"
#include "content/UiSprites.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/ConfigAssets/SO_LocationsSettings.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

// Rects that merely touch do not overlap, so pieces may sit edge to edge.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The balls counter's world-space panel as the camera shows it.
platform::Rect CounterOnScreen(support::ShippedLevel& game) {
    const platform::RectTransform& counter = *game.Find(LevelHudTemplate::kBallsCounter);
    const platform::Rect local = counter.RectIn(platform::Rect{});
    // Starts inside out, with limits far beyond any pixel position, so the first corner sets both
    // ends.
    platform::Rect rect{platform::Vector2{1e9f}, platform::Vector2{-1e9f}};
    for (const platform::Vector2 corner : {local.min, local.max, platform::Vector2{local.min.x, local.max.y},
                                           platform::Vector2{local.max.x, local.min.y}}) {
        const platform::Vector2 at(game.Camera().WorldToScreenPoint(
            counter.transform().TransformPoint(platform::Vector3(corner, 0.0f))));
        rect.min = glm::min(rect.min, at);
        rect.max = glm::max(rect.max, at);
    }
    return rect;
}

TEST(LevelHudLayoutTest, NothingOverlapsAndEverythingIsInTheSafeAreaOnPhonesTabletsAndLandscapeWindows) {
    // What shows on the level's screen at once. The locations bar and the step dots share their
    // place by design: the bar goes at the first touch, the dots come after it. The hint and the
    // balls counter are gone, or under the result panel, when the level ends.
    const std::vector<std::string> pieces = {"ShopButton",
                                             "SettingsButton",
                                             LevelHudTemplate::kLevelNumber,
                                             LevelHudTemplate::kLocationsBar,
                                             LevelHudTemplate::kProgressBar,
                                             LevelHudTemplate::kBalance,
                                             "Hint",
                                             "Strip",
                                             "ButtonContinue",
                                             LevelHudTemplate::kStatsCard};
    std::set<std::pair<std::string, std::string>> together = {
        {LevelHudTemplate::kLocationsBar, LevelHudTemplate::kProgressBar}};
    // Adds six pairs to the one above. The three end pieces are not paired with each other, so
    // they still have to keep apart.
    for (const char* end : {"Strip", "ButtonContinue", LevelHudTemplate::kStatsCard}) {
        together.insert({"Hint", end});
        together.insert({LevelHudTemplate::kBallsCounter, end});
    }
    struct Screen {
        int width, height;
        platform::Screen::Insets insets;  // a notch and a home bar leave less
    };
    for (const Screen& screen : {Screen{540, 1170, {}}, Screen{1080, 2520, {}}, Screen{1080, 1920, {}},
                                 Screen{1170, 2532, {}}, Screen{1170, 2532, {0, 102, 0, 141}},
                                 Screen{1536, 2048, {}}, Screen{1920, 1080, {}}, Screen{900, 700, {}}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) + ", top inset " +
                     std::to_string(screen.insets.top));
        // The game gets the same insets that the limits below are built from, so layout and check
        // speak of one safe area.
        support::ShippedLevel game({.width = screen.width, .height = screen.height, .insets = screen.insets});
        ASSERT_TRUE(game.ready()) << "no level came up";
        std::vector<std::pair<std::string, platform::Rect>> rects;
        for (const std::string& name : pieces) {
            platform::RectTransform* layout = game.Find(name);
            ASSERT_NE(layout, nullptr) << name << " is not in the level";
            // The card waits off screen until a win and slides in to the middle.
            const platform::Vector2 waiting = layout->anchoredPosition;
            if (name == LevelHudTemplate::kStatsCard) {
                // The waiting card's left edge must be at or past the screen's right edge, so no
                // part of it shows before a win.
                EXPECT_GE(layout->ScreenRect().min.x, static_cast<float>(screen.width))
                    << "the waiting card shows";
                // ScreenRect is read straight after this, with no frame in between, so no slide-in
                // has to be played.
                layout->anchoredPosition.x = 0.0f;
            }
            const platform::Rect rect = layout->ScreenRect();
            layout->anchoredPosition = waiting;
            // Touching the limit is fine. On 540 x 1170 without insets a piece may span exactly 0
            // to 540 and 0 to 1170.
            EXPECT_GE(rect.min.x, screen.insets.left) << name;
            EXPECT_GE(rect.min.y, screen.insets.bottom) << name;
            EXPECT_LE(rect.max.x, static_cast<float>(screen.width) - screen.insets.right) << name;
            EXPECT_LE(rect.max.y, static_cast<float>(screen.height) - screen.insets.top) << name;
            rects.emplace_back(name, rect);
        }
        // Added after the loop, so the counter is not held to the safe area, only to staying clear
        // of the others.
        rects.emplace_back(LevelHudTemplate::kBallsCounter, CounterOnScreen(game));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 takes each pair once and never a piece with itself: 11 rects make
            // 55 pairs, of which 48 are left after the seven exempt ones.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The set holds each pair in one order only, so both orders are looked up.
                if (together.contains({rects[i].first, rects[j].first}) ||
                    together.contains({rects[j].first, rects[i].first}))
                    continue;
                EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
}

TEST(LevelHudLayoutTest, EveryLocationOfTheContentHasItsPicture) {
    const platform::SpriteSheet sprites = UiSprites::Build();
    support::ShippedLevel game;
    // The names come from the content and the sprites from code, so a location added to one
    // without the other shows up here.
    for (const std::string& name : game.pack().GameSettings->LocationsSettings->LocationsSpritesList)
        EXPECT_NE(sprites.Find(name), nullptr) << name;
}

}  // namespace
}  // namespace content
