/*
 * Checks which audio clips a SoundsPlayer holds, by comparing sample buffers with those of the
 * process-wide ClipCache. ExpectGameSounds does the comparing for both tests: one takes the player
 * from the shipped level, the other has ScenePieces add one to each of two bare engines.
 */
#include "content/ScenePieces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClipRecipes.h"
#include "game/Sound/SoundsPlayer.h"
#include "platform/audio/ClipCache.h"
#include "platform/engine/Engine.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using VALMOR::Sound::SoundsPlayer;

bool SameSamples(const platform::AudioClip& a, const platform::AudioClip& b) {
    // Equality here means the same buffer address, not equal sound. The empty check comes first
    // because two clips without samples could both give a null pointer and pass as a match.
    return !a.empty() && a.floatSamples().data() == b.floatSamples().data();
}

// Each field holds the clip its recipe makes, the very samples of the process's clip cache.
void ExpectGameSounds(const SoundsPlayer& player) {
    platform::ClipCache& cache = platform::ClipCache::Shared();
    const std::vector<const platform::ClipRecipe*> hits = {&ClipRecipes::HitWood(), &ClipRecipes::HitMetal(),
                                                           &ClipRecipes::HitSoft()};
    // A size mismatch must end the helper here, or the loop would index past the player's list.
    ASSERT_EQ(player.ballHits.size(), hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_TRUE(SameSamples(player.ballHits[i], cache.Get(*hits[i]))) << hits[i]->name;
    ASSERT_EQ(player.dirtyShots.size(), 1u);
    EXPECT_TRUE(SameSamples(player.dirtyShots[0], cache.Get(ClipRecipes::DirtyShot())));
    EXPECT_TRUE(SameSamples(player.clearShot, cache.Get(ClipRecipes::ClearShot())));
    EXPECT_TRUE(SameSamples(player.clearShotEffect, cache.Get(ClipRecipes::ClearShotSparkle())));
    EXPECT_TRUE(SameSamples(player.victory, cache.Get(ClipRecipes::Victory())));
}

TEST(ScenePiecesTest, TheShippedSoundPlayerHasTheGameSounds) {
    support::ShippedLevel game;
    ASSERT_TRUE(game.ready());
    const auto* player = game.engine().FindObjectOfType<SoundsPlayer>();
    ASSERT_NE(player, nullptr);
    ExpectGameSounds(*player);
}

TEST(ScenePiecesTest, EveryEngineOfTheProcessPlaysTheSameSynthesisedSamples) {
    // Both engines live through the loop, so matching the cache also means they share buffers with
    // each other.
    platform::Engine here;
    platform::Engine there;
    ScenePieces::AddSoundsPlayer(here);
    ScenePieces::AddSoundsPlayer(there);
    for (platform::Engine* engine : {&here, &there}) {
        const auto* player = engine->FindObjectOfType<SoundsPlayer>();
        ASSERT_NE(player, nullptr);
        ExpectGameSounds(*player);
    }
}

}  // namespace
}  // namespace content
