#include "platform/audio/ClipCache.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/ClipRecipes.h"
#include "platform/audio/ClipSynthesizer.h"

namespace platform {
namespace {

// Clips share their samples when both views start at the same address.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    return a.floatSamples().data() == b.floatSamples().data();
}

TEST(ClipCacheTest, AnEqualRecipeGetsTheClipAlreadyMade) {
    ClipCache cache;
    const AudioClip first = cache.Get(content::ClipRecipes::HitWood());
    ClipRecipe copy = content::ClipRecipes::HitWood();
    const AudioClip again = cache.Get(copy);
    EXPECT_TRUE(SameSamples(first, again));
    EXPECT_EQ(cache.size(), 1u);

    // Any field of the recipe tells clips apart, a noise seed as much as the name.
    copy.noiseBands[0].seed += 1;
    const AudioClip reseeded = cache.Get(copy);
    EXPECT_FALSE(SameSamples(first, reseeded));
    EXPECT_EQ(reseeded.name(), "HitWood");
    EXPECT_EQ(cache.size(), 2u);

    const AudioClip made = ClipSynthesizer::Synthesize(content::ClipRecipes::HitWood());
    ASSERT_EQ(first.sampleCount(), made.sampleCount());
    EXPECT_TRUE(
        std::equal(made.floatSamples().begin(), made.floatSamples().end(), first.floatSamples().begin()));
}

TEST(ClipCacheTest, ManyThreadsAskingAtOnceGetOneClip) {
    ClipCache cache;
    constexpr int kThreads = 8;
    std::vector<AudioClip> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&cache, &got, t] {
            got[static_cast<std::size_t>(t)] = cache.Get(content::ClipRecipes::Victory());
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(cache.size(), 1u);
    for (const AudioClip& clip : got) EXPECT_TRUE(SameSamples(clip, got[0]));
}

TEST(ClipCacheTest, ARecipeThatCannotPlayIsRefusedAndNotKept) {
    ClipCache cache;
    ClipRecipe broken = content::ClipRecipes::ClearShot();
    broken.tones[0].partials[0].decaySeconds = 0;
    EXPECT_THROW(cache.Get(broken), std::invalid_argument);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_THROW(cache.Get(broken), std::invalid_argument);
}

// Deferring, a clip has its name and length at once and its samples, the very ones Synthesize makes,
// only when first read: once, for every copy, however many threads read at the same moment.
TEST(ClipCacheTest, ADeferredClipIsMadeOnceWhenItsSamplesAreFirstRead) {
    ClipCache cache;
    cache.SetDeferred(true);
    const ClipRecipe& recipe = content::ClipRecipes::ClearShot();
    const AudioClip clip = cache.Get(recipe);
    const AudioClip made = ClipSynthesizer::Synthesize(recipe);
    EXPECT_EQ(clip.name(), "ClearShot");
    EXPECT_EQ(clip.frames(), made.frames());
    EXPECT_FALSE(clip.empty());
    EXPECT_FALSE(clip.made());
    EXPECT_EQ(cache.madeCount(), 0u);

    const AudioClip copy = cache.Get(recipe);
    std::vector<std::span<const float>> seen(6);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&seen, t, &clip, &copy] { seen[t] = (t % 2 ? clip : copy).floatSamples(); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::span<const float>& samples : seen) EXPECT_EQ(samples.data(), seen[0].data());
    EXPECT_TRUE(copy.made());
    EXPECT_EQ(cache.madeCount(), 1u);
    ASSERT_EQ(clip.sampleCount(), made.sampleCount());
    EXPECT_TRUE(std::equal(made.floatSamples().begin(), made.floatSamples().end(), seen[0].begin()));

    // A recipe that cannot play is still refused at the request.
    ClipRecipe broken = recipe;
    broken.seconds = 0;
    EXPECT_THROW(cache.Get(broken), std::invalid_argument);
}

}  // namespace
}  // namespace platform
