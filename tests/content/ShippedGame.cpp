/*
 * Boots the game headless on the source tree's content and steps it in fixed frames until a ring
 * and a ball are there. The constructor does this in order: templates, content, session, clock and
 * screen, boot scene, then the wait, whose outcome ready_ keeps.
 */
#include "content/ShippedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/LevelServices/TargetingSystem.h"

namespace content {

ShippedGame::ShippedGame(int oneBasedLevel, const Adjust& adjust) {
    RegisterTemplates(library_);
    auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(ContentDirectory::SourceTree(), library_);
    EXPECT_TRUE(loaded.report.ok()) << loaded.report.Text();
    // Without a pack session_ and pack_ stay empty, so callers check ready() before engine() or
    // pack().
    if (!loaded.pack) return;
    VALMOR::Core::ConfigAssets::ContentPack pack =
        oneBasedLevel == 1 ? std::move(*loaded.pack)
                           : WithDebugStartLevel(std::move(*loaded.pack), oneBasedLevel);
    if (adjust) adjust(pack);
    // Copied after adjust and before the move, so pack() shows the content the session got.
    pack_ = pack;
    session_.emplace(GameSession::Options{dir_.Path(), 1}, library_, std::move(pack));
    engine().clock().Drive(std::chrono::sys_seconds{std::chrono::seconds{1767225600}});
    engine().screen().SetSize(kWidth, kHeight);
    session_->Start(SceneIndex::kBoot);
    const auto ringThere = [this] {
        auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
        return targeting && targeting->TargetObject() && targeting->BallObject();
    };
    // Gives up after 900 frames, 15 s of game time.
    for (int i = 0; i < 900 && !ringThere(); ++i) Frames(1);
    ready_ = ringThere();
    Frames(60);
}

void ShippedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine().Frame(1.0 / 60.0);
        engine().clock().Advance(1.0 / 60.0);
    }
}

}  // namespace content
