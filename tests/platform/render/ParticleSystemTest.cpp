/*
 * Plays effects on a real engine, moves time on with explicit frames, and reads back both the play
 * state and single sparks. A spark is asked for by index, and the call says whether that one is
 * out at the moment. Sparks of a burst all start with the play and age together, while those of a
 * looping stream start one after another over a life and then begin again. Most tests share a
 * helper with plain settings and change only the fields they are about, before calling play.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/SceneGraph.h"

namespace platform {
namespace {

TEST(ParticleSystemTest, PlaysForItsDurationOrUntilStoppedWhenLooping) {
    Engine engine;
    GameObject& object = engine.CreateObject("Effect");
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.duration = 0.5f;
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    engine.Frame(0.25);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.playTime(), 0.25f);
    // Starts again from 0 at 0.25 s, so the next two frames reach 0.45 s, still inside the 0.5 s
    // duration. Had the time run on, it would stand at 0.7 s and the effect would be over. The
    // further 0.1 s then ends it.
    effect.Play();
    engine.Frame(0.25);
    engine.Frame(0.2);
    EXPECT_TRUE(effect.isPlaying()) << "a second play starts over";
    engine.Frame(0.1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.playCount(), 2);

    effect.loop = true;
    effect.Play();
    // Adds up to 2.5 s, five times the duration, so only looping can keep it playing.
    for (int i = 0; i < 10; ++i) engine.Frame(0.25);
    EXPECT_TRUE(effect.isPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(object.activeSelf());
}

TEST(ParticleSystemTest, AnEffectOnItsOwnPlaysOnEnableAndGoesWhenDone) {
    Engine engine;
    GameObject& object = engine.CreateObject("Effect");
    ParticleSystem* effect = nullptr;
    {
        // The fields are assigned after the component is added, so the batch has to stay open
        // until they are set: playOnAwake must already be true when the effect is enabled.
        SceneGraph::ConstructionBatch batch(engine.objects());
        effect = &object.AddComponent<ParticleSystem>();
        effect->playOnAwake = true;
        effect->destroyWhenDone = true;
        effect->duration = 0.3f;
    }
    Ref<GameObject> alive(object);
    EXPECT_TRUE(effect->isPlaying());
    engine.Frame(0.2);
    EXPECT_TRUE(alive);
    // Reaches 0.4 s, past the 0.3 s duration. One more frame runs before the object must be gone,
    // and from then on the plain effect pointer may not be used; the Ref can still be asked.
    engine.Frame(0.2);
    engine.Frame(0.1);
    EXPECT_FALSE(alive);
}

// A burst from an object at the origin, looked at after `seconds`.
struct Burst {
    Burst() {
        effect.duration = 1.0f;
        effect.sparkCount = 20;
        effect.speed = 2.0f;
        effect.spread = 0.0f;  // straight along `direction`
        effect.direction = {0.0f, 1.0f, 0.0f};
        effect.size = 0.2f;
        effect.endSize = 0.0f;
        effect.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
        effect.endColor = {1.0f, 0.0f, 0.0f, 0.0f};
    }
    std::vector<ParticleSystem::Spark> After(double seconds) {
        // Starts over on every call, so a second call on the same helper gives a new burst of the
        // same age, not an older one. With 0 seconds no frame runs and the sparks are seen as they
        // leave.
        effect.Play();
        // In tenths: the engine caps a single frame's step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0)); ++i) engine.Frame(0.1);
        std::vector<ParticleSystem::Spark> sparks;
        ParticleSystem::Spark spark;
        // Asks for every possible index rather than the first 20, so a spark too many would show
        // up in the size.
        for (int k = 0; k < ParticleSystem::kMaxSparks; ++k) {
            if (effect.SparkAt(k, spark)) sparks.push_back(spark);
        }
        return sparks;
    }

    // The order matters: the object comes from the engine and the effect from the object. All
    // three are ready before the constructor body sets the fields.
    Engine engine;
    GameObject& object = engine.CreateObject("Effect");
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
};

TEST(ParticleSystemTest, BurstSparksFlyAlongTheirDirectionFallShrinkAndFade) {
    struct Case {
        const char* what;
        Vector3 gravity;
        float height;  // after 0.5 s at 60%..100% of 2 m/s, less what gravity took
        float slack;
    };
    // At 0.5 s speeds of 1.2 to 2 m/s give heights of 0.6 to 1.0, hence 0.8 with a slack of 0.2.
    // Gravity of -4 takes half of 4 times 0.25, which is 0.5, and moves the range to 0.1 to 0.5.
    for (const Case& c :
         {Case{"no gravity", {0, 0, 0}, 0.8f, 0.2f}, Case{"gravity", {0, -4, 0}, 0.3f, 0.2f}}) {
        SCOPED_TRACE(c.what);
        Burst burst;
        burst.effect.gravity = c.gravity;
        const auto sparks = burst.After(0.5);
        ASSERT_EQ(sparks.size(), 20u) << "every spark of a burst is out at once";
        for (const auto& spark : sparks) {
            EXPECT_NEAR(spark.position.x, 0.0f, 1e-4f);
            EXPECT_NEAR(spark.position.y, c.height, c.slack);
            EXPECT_NEAR(spark.size, 0.1f, 1e-4f) << "half way from size to endSize";
            EXPECT_NEAR(spark.color.g, 0.5f, 1e-4f);
            EXPECT_NEAR(spark.color.a, 0.5f, 1e-4f);
        }
    }
    Burst done;
    EXPECT_TRUE(done.After(1.1).empty()) << "gone once the burst has ended";
}

TEST(ParticleSystemTest, SparksSpreadApartAndEachPlayTakesNewWays) {
    Burst burst;
    burst.effect.spread = 1.0f;
    const auto first = burst.After(0.5);
    const auto second = burst.After(0.5);
    ASSERT_EQ(first.size(), second.size());
    float across = 0.0f;
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        across = std::max(across, std::abs(first[i].position.x));
        // Compares the same index in both plays. A millimetre is enough to count as another way,
        // and at least 16 of the 20 sparks must have taken one.
        if (glm::distance(first[i].position, second[i].position) > 1e-3f) ++moved;
    }
    EXPECT_GT(across, 0.3f) << "sparks of a spread burst leave sideways too";
    EXPECT_GT(moved, 15);
}

TEST(ParticleSystemTest, AWorldSpaceStreamLeavesItsSparksWhereTheyWereLetGo) {
    struct Case {
        bool worldSpace;
        bool trailsBehind;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.worldSpace);
        Burst stream;
        stream.effect.loop = true;
        // Without speed of their own, sparks can fall behind along z only because the object moved
        // on.
        stream.effect.speed = 0.0f;
        stream.effect.worldSpace = c.worldSpace;
        stream.effect.Play();
        // The object moves 0.1 m along +z a frame, for a whole spark life.
        for (int i = 0; i < 30; ++i) {
            // Moved before the frame, so sparks let go in that frame start from the new place. The
            // last step leaves the object at z = 2.9.
            stream.object.transform().SetLocalPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
            stream.engine.Frame(1.0 / 30.0);
        }
        const float here = stream.object.transform().position().z;
        float farthestBehind = 0.0f;
        ParticleSystem::Spark spark;
        for (int k = 0; k < ParticleSystem::kMaxSparks; ++k) {
            if (stream.effect.SparkAt(k, spark))
                farthestBehind = std::max(farthestBehind, here - spark.position.z);
        }
        if (c.trailsBehind) {
            EXPECT_GT(farthestBehind, 2.0f) << "the oldest sparks lie back along the way";
        } else {
            EXPECT_NEAR(farthestBehind, 0.0f, 1e-4f) << "sparks move with their object";
        }
    }
}

TEST(ParticleSystemTest, PlayingOrStoppingAnEffectDoesTheSameToTheEffectsUnderIt) {
    Engine engine;
    GameObject& root = engine.CreateObject("Fountain");
    ParticleSystem& fountain = root.AddComponent<ParticleSystem>();
    // Carries no effect itself, so the search for effects below has to go on through it.
    GameObject& holder = engine.CreateObject("Holder", &root.transform());
    ParticleSystem& flash = engine.CreateObject("Flash", &holder.transform()).AddComponent<ParticleSystem>();
    GameObject& flashObject = flash.gameObject();
    ParticleSystem& glint =
        engine.CreateObject("Glint", &flashObject.transform()).AddComponent<ParticleSystem>();
    fountain.Play();
    EXPECT_TRUE(flash.isPlaying()) << "under an object without an effect";
    EXPECT_TRUE(glint.isPlaying()) << "under an effect under it";
    EXPECT_EQ(flash.playCount(), 1);
    EXPECT_EQ(glint.playCount(), 1) << "played once, not once by each effect above it";
    flash.Play();
    EXPECT_EQ(fountain.playCount(), 1) << "an effect never plays what is above it";
    // No frame is run after this, so the Stop that follows is the only thing that can end them.
    fountain.loop = flash.loop = glint.loop = true;
    fountain.Stop();
    EXPECT_FALSE(flash.isPlaying());
    EXPECT_FALSE(glint.isPlaying()) << "a looping stream inside stops with the effect above it";
}

TEST(ParticleSystemTest, ABoostFlaresOnlyThePlaysFirstMomentsAndFadeFromHoldsTheColour) {
    struct Case {
        double seconds;
        float size;
        float alpha;
        const char* what;
    };
    const Case cases[] = {{0.0, 0.4f, 1.0f, "twice the size at once"},
                          {0.4, 0.2f, 1.0f, "its own size after the boost, the start colour held"},
                          {0.8, 0.2f, 0.4f, "fading over the second half of its life"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Burst burst;
        burst.effect.boost = 1.0f;
        burst.effect.boostSeconds = 0.2f;
        // Keeps the size level over the life, so any difference from 0.2 comes from the boost
        // alone: 0.2 times (1 + 1) is 0.4 at the start.
        burst.effect.endSize = burst.effect.size;
        // Alpha stays at 1 until half the life has passed and then falls to 0 over the rest. At
        // 0.8 s that is (0.8 - 0.5) / 0.5 = 0.6 of the fade, leaving 0.4.
        burst.effect.fadeFrom = 0.5f;
        const auto sparks = burst.After(c.seconds);
        ASSERT_FALSE(sparks.empty());
        EXPECT_NEAR(sparks[0].size, c.size, 1e-4f);
        EXPECT_NEAR(sparks[0].color.a, c.alpha, 1e-3f);
    }
}

TEST(ParticleSystemTest, SparksTurnAtTheirOwnPaceAndTakeTheirColourFromThePalette) {
    Burst burst;
    burst.effect.spinSpeed = 10.0f;
    const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    burst.effect.palette = palette;
    const auto first = burst.After(0.0);
    // One frame of 0.1 s at a spin speed of 10 turns a spark by 1 at most. The lower bound of 0.5
    // below means each spark keeps at least half that pace, in either direction.
    burst.engine.Frame(0.1);
    std::vector<ParticleSystem::Spark> second;
    ParticleSystem::Spark spark;
    for (int k = 0; k < 20; ++k)
        if (burst.effect.SparkAt(k, spark)) second.push_back(spark);
    ASSERT_EQ(first.size(), second.size());
    int clockwise = 0;
    std::vector<int> uses(palette.size(), 0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const float turned = second[i].spin - first[i].spin;
        EXPECT_GE(std::abs(turned), 0.5f - 1e-3f);
        EXPECT_LE(std::abs(turned), 1.0f + 1e-3f);
        if (turned < 0.0f) ++clockwise;
        // Compares red, green and blue exactly, so the fade must leave them as the palette has
        // them; the start and end colours of the helper would not be found.
        const auto found = std::find_if(palette.begin(), palette.end(), [&](const Color& c) {
            return c.r == second[i].color.r && c.g == second[i].color.g && c.b == second[i].color.b;
        });
        ASSERT_NE(found, palette.end()) << "a palette colour";
        ++uses[static_cast<std::size_t>(found - palette.begin())];
        EXPECT_NEAR(second[i].color.a, 0.9f, 1e-3f) << "with the fade's alpha";
    }
    EXPECT_GT(clockwise, 2) << "some turn either way";
    EXPECT_LT(clockwise, 18);
    for (int count : uses) EXPECT_GT(count, 0);
}

TEST(ParticleSystemTest, AStreamOfHundredsOfSparksKeepsEveryOnesPlace) {
    Burst stream;
    stream.effect.sparkCount = 600;
    // Asking for more than the maximum is cut down to it rather than refused.
    EXPECT_EQ(stream.effect.sparkLimit(), ParticleSystem::kMaxSparks);
    stream.effect.loop = true;
    stream.effect.speed = 0.0f;
    stream.effect.worldSpace = true;
    stream.effect.Play();
    for (int i = 0; i < 30; ++i) {
        stream.object.transform().SetLocalPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        stream.engine.Frame(1.0 / 30.0);
    }
    ParticleSystem::Spark spark;
    // Indices run from 0 to the maximum less 1; the maximum itself is answered with false.
    EXPECT_FALSE(stream.effect.SparkAt(ParticleSystem::kMaxSparks, spark));
    // The last sparks were let go just now, at the object; the ones half way down the list half a life
    // ago, half the way back.
    ASSERT_TRUE(stream.effect.SparkAt(ParticleSystem::kMaxSparks - 1, spark));
    const float here = stream.object.transform().position().z;
    EXPECT_NEAR(spark.position.z, here, 0.15f);
    ASSERT_TRUE(stream.effect.SparkAt(ParticleSystem::kMaxSparks / 2, spark));
    EXPECT_NEAR(spark.position.z, here - 1.5f, 0.2f);
}

// Each frame lets go the sparks whose new life began since the last one, also over frames of uneven
// length and a frame longer than a whole life: each spark lies where the object was on the first
// frame of its newest life, as a scan of every spark each frame finds.
TEST(ParticleSystemTest, AWorldSpaceStreamLetsGoEachSparkOnTheFirstFrameOfItsLife) {
    Burst stream;
    stream.effect.duration = 0.2f;
    stream.effect.sparkCount = 9;
    stream.effect.loop = true;
    stream.effect.speed = 0.0f;
    stream.effect.worldSpace = true;
    const int count = stream.effect.sparkLimit();
    stream.effect.Play();
    const double startedAt = stream.engine.time().time;
    // Keeps a second account of the stream, by the plain rule: the number of the life each spark
    // is in, with -1 for not yet started, and beside it the z where that life began.
    std::vector<std::int64_t> lifeSeen(static_cast<std::size_t>(count), -1);
    std::vector<float> letGoZ(static_cast<std::size_t>(count), 0.0f);
    const double frames[] = {1.0 / 60, 0.013, 0.05, 0.031, 0.24, 1.0 / 60, 0.077, 0.004, 0.11, 0.2, 1.0 / 30};
    float z = 0.0f;
    for (int round = 0; round < 3; ++round) {
        for (const double seconds : frames) {
            // Gives every frame a z of its own, so the position tells which frame let a spark go.
            // Multiples of 0.25 are exact in float.
            z += 0.25f;
            stream.object.transform().SetLocalPosition({0.0f, 0.0f, z});
            stream.engine.Frame(seconds);
            const auto elapsed = static_cast<float>(stream.engine.time().time - startedAt);
            for (int k = 0; k < count; ++k) {
                const float stagger = 0.2f * static_cast<float>(k) / static_cast<float>(count);
                if (elapsed < stagger) continue;
                // Spark 6 of 9 starts 0.133 s late. The frames before the 0.24 s one end at about
                // 0.111 s, too early for it; that frame ends at about 0.351 s, where (0.351 -
                // 0.133) / 0.2 is just above 1. The spark goes straight from -1 to life 1, and
                // life 0 is never seen.
                const auto life = static_cast<std::int64_t>(std::floor((elapsed - stagger) / 0.2f));
                const auto slot = static_cast<std::size_t>(k);
                if (lifeSeen[slot] == life) continue;
                lifeSeen[slot] = life;
                letGoZ[slot] = z;
            }
            ParticleSystem::Spark spark;
            for (int k = 0; k < count; ++k) {
                const auto slot = static_cast<std::size_t>(k);
                SCOPED_TRACE(testing::Message() << "spark " << k << " at " << elapsed << " s");
                // A stream's spark is hidden only before its first life; after that each life is
                // followed at once by the next.
                ASSERT_EQ(stream.effect.SparkAt(k, spark), lifeSeen[slot] >= 0);
                if (lifeSeen[slot] >= 0) {
                    EXPECT_FLOAT_EQ(spark.position.z, letGoZ[slot]);
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
