#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentDirectory.h"
#include "content/GameSession.h"
#include "content/LevelHudTemplate.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/UiSprites.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/ConfigAssets/SO_LocationsSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "platform/engine/Engine.h"
#include "platform/store/ScratchDirectory.h"
#include "platform/ui/RectTransform.h"

namespace content {
namespace {

// The shipped game on the first level, on a screen of the given size.
class HudScreen {
public:
    HudScreen(int width, int height, const platform::TouchInput::Insets& insets = {}) {
        RegisterTemplates(library_);
        auto loaded =
            VALMOR::Core::ConfigAssets::ContentLoader::Load(ContentDirectory::SourceTree(), library_);
        EXPECT_TRUE(loaded.report.ok()) << loaded.report.Text();
        pack_ = *loaded.pack;
        session_.emplace(GameSession::Options{dir_.Path(), 1}, library_, std::move(*loaded.pack));
        engine().clock().Drive(std::chrono::sys_seconds{std::chrono::seconds{1767225600}});
        engine().touch().SetScreenSize(width, height);
        engine().touch().SetSafeAreaInsets(insets);
        session_->Start(SceneIndex::kBoot);
        for (int i = 0; i < 900 && !Level(); ++i) Frame();
        for (int i = 0; i < 60; ++i) Frame();
    }

    platform::Engine& engine() { return session_->engine(); }
    void Frame() {
        engine().Frame(1.0 / 60.0);
        engine().clock().Advance(1.0 / 60.0);
    }
    bool Level() {
        auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
        return targeting && targeting->TargetObject();
    }
    // The layout of the object named `name` (shown or not); nullptr when there is none.
    platform::RectTransform* Find(const std::string& name) {
        for (const auto& object : engine().objects().objects()) {
            if (object->name() != name) continue;
            if (auto* rect = object->GetComponent<platform::RectTransform>()) return rect;
        }
        return nullptr;
    }
    const VALMOR::Core::ConfigAssets::ContentPack& pack() const { return *pack_; }

private:
    platform::ScratchDirectory dir_;
    ContentLibrary library_;
    std::optional<VALMOR::Core::ConfigAssets::ContentPack> pack_;
    std::optional<GameSession> session_;
};

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(LevelHudLayoutTest, NothingOverlapsAndEverythingIsInTheSafeAreaOnPortraitPhones) {
    // What shows on the level's screen at once. The locations bar and the step dots share their
    // place by design: the bar goes at the first touch, the dots come after it.
    const std::vector<std::string> pieces = {"ShopButton",
                                             "SettingsButton",
                                             LevelHudTemplate::kLevelNumber,
                                             LevelHudTemplate::kLocationsBar,
                                             LevelHudTemplate::kProgressBar,
                                             LevelHudTemplate::kBalance,
                                             "Strip",
                                             "ButtonContinue",
                                             LevelHudTemplate::kStatsCard};
    const std::set<std::pair<std::string, std::string>> together = {
        {LevelHudTemplate::kLocationsBar, LevelHudTemplate::kProgressBar}};
    struct Screen {
        int width, height;
        platform::TouchInput::Insets insets;  // a notch and a home bar leave less
    };
    for (const Screen& screen : {Screen{540, 1170, {}}, Screen{1080, 1920, {}}, Screen{1170, 2532, {}},
                                 Screen{1170, 2532, {0, 102, 0, 141}}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) + ", top inset " +
                     std::to_string(screen.insets.top));
        HudScreen game(screen.width, screen.height, screen.insets);
        ASSERT_TRUE(game.Level()) << "no level came up";
        std::vector<std::pair<std::string, platform::Rect>> rects;
        for (const std::string& name : pieces) {
            platform::RectTransform* layout = game.Find(name);
            ASSERT_NE(layout, nullptr) << name << " is not in the level";
            // The card waits off screen until a win and slides in to the middle.
            const platform::Vector2 waiting = layout->anchoredPosition;
            if (name == LevelHudTemplate::kStatsCard) layout->anchoredPosition.x = 0.0f;
            const std::optional<platform::Rect> rect = layout->ScreenRect();
            layout->anchoredPosition = waiting;
            EXPECT_GE(rect->min.x, screen.insets.left) << name;
            EXPECT_GE(rect->min.y, screen.insets.bottom) << name;
            EXPECT_LE(rect->max.x, static_cast<float>(screen.width) - screen.insets.right) << name;
            EXPECT_LE(rect->max.y, static_cast<float>(screen.height) - screen.insets.top) << name;
            rects.emplace_back(name, *rect);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (together.contains({rects[i].first, rects[j].first})) continue;
                EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                    << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
}

TEST(LevelHudLayoutTest, EveryLocationOfTheContentHasItsPicture) {
    const platform::SpriteSheet sprites = UiSprites::Build();
    HudScreen game(540, 1170);
    for (const std::string& name : game.pack().GameSettings->LocationsSettings->LocationsSpritesList)
        EXPECT_NE(sprites.Find(name), nullptr) << name;
}

}  // namespace
}  // namespace content
