/*
 * Plays clips through an AudioSource and reads back from a recording backend what arrived: clip,
 * volume, frame and real time. The cases cover enabled and active state, the volume range, empty
 * clips and a change of backend. The backend is fetched from the engine's audio system at each
 * look, because SetBackend replaces it in the middle of a test.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Headless runs play into the recording backend the engine starts with.
    RecordingAudioBackend& Recording() {
        // The reference form of dynamic_cast throws std::bad_cast if the current backend is of
        // another type, so a wrong setup ends the test here.
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    }

    // Members are initialised in the order declared: the object comes from the engine and the
    // source from the object, so these three must keep this order.
    Engine engine;
    GameObject& object = engine.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioClip beep{"beep", 1, std::vector<float>(480, 0.1f)};
    AudioClip boop{"boop", 2, std::vector<std::int16_t>(960, 100)};
};

TEST_F(AudioSourceTest, EnabledSourceRecordsClipVolumeAndFrame) {
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    source.PlayOneShot(beep, 0.6f);
    source.PlayOneShot(boop);  // overlaps, same frame, full volume

    const auto& plays = Recording().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip.name(), "beep");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
    EXPECT_EQ(plays[1].clip.name(), "boop");
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    for (const auto& p : plays) {
        // Two frames of 1/60 s ran before the plays, so both carry frame 2 and about 0.033 s.
        EXPECT_EQ(p.frame, 2);
        EXPECT_NEAR(p.realTime, 2.0 / 60.0, 1e-6);
    }
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectPlaysNothing) {
    source.SetEnabled(false);
    source.PlayOneShot(beep);
    EXPECT_TRUE(Recording().plays().empty());

    // The source is enabled again first, so that only the inactive object can be what silences the
    // next play.
    source.SetEnabled(true);
    object.SetActive(false);
    source.PlayOneShot(beep);
    EXPECT_TRUE(Recording().plays().empty());

    object.SetActive(true);
    source.PlayOneShot(beep);
    EXPECT_EQ(Recording().plays().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    // NaN is false in every ordered comparison, so a clamp made of comparisons alone can let it
    // through; here it must come out as 0.
    const struct {
        float given;
        float played;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                 {1.5f, 1.0f}, {-0.2f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) source.PlayOneShot(beep, c.given);
    const auto& plays = Recording().plays();
    ASSERT_EQ(plays.size(), std::size(cases));
    for (std::size_t i = 0; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].volume, cases[i].played) << cases[i].given;
}

TEST_F(AudioSourceTest, EmptyClipIsRefusedWithAWarning) {
    LogCapture log;
    source.PlayOneShot(AudioClip{});
    source.PlayOneShot(AudioClip("silence", 1, std::vector<float>{}));
    EXPECT_TRUE(Recording().plays().empty());
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "'silence' has no samples"));
}

TEST_F(AudioSourceTest, NewBackendGetsTheMasterVolumeAndThePlays) {
    engine.audio().SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(Recording().masterVolume(), 0.3f);

    auto replacement = std::make_unique<RecordingAudioBackend>(engine.time());
    // Taken before the pointer is moved from, which leaves replacement null.
    RecordingAudioBackend& second = *replacement;
    engine.audio().SetBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(second.masterVolume(), 0.3f);
    source.PlayOneShot(beep);
    EXPECT_EQ(second.plays().size(), 1u);

    // The volume of 0.3 must reach this third backend too, so it has to be kept outside the
    // backends, while the recorded plays go with the backend that took them.
    engine.audio().SetBackend(nullptr);  // back to a fresh recording backend
    EXPECT_TRUE(Recording().plays().empty());
    EXPECT_FLOAT_EQ(Recording().masterVolume(), 0.3f);
    engine.audio().SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
}

}  // namespace
}  // namespace platform
