/*
 * Checks which clips a SoundsPlayer starts, how loud and in what order, by reading the plays that
 * a recording audio backend has noted. Make builds a player with its own source and test clips;
 * the tests then call its Play methods and look at Plays or Names. The choice of a hit draws on
 * the engine's random numbers and a run of coins depends on engine time, so some tests compare
 * random sequences or run frames. The last test covers how the player is bound into a scope.
 */
#include "game/Sound/SoundsPlayer.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Sound/SoundsPlayerInstaller.h"
#include "game/Sound/TestSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::Sound {
namespace {

class SoundsPlayerTest : public ::testing::Test {
protected:
    SoundsPlayer& Make() {
        platform::GameObject& object = engine.CreateObject("SoundsPlayer");
        platform::AudioSource& source = object.AddComponent<platform::AudioSource>();
        // Fields are set before creation, as a template does.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        SoundsPlayer& player = object.AddComponent<SoundsPlayer>();
        player.audioSource = source;
        SetTestSounds(player);
        // The batch ends as Make returns, so the player is only created in full once its source
        // and clips are set.
        return player;
    }
    const std::vector<platform::RecordingAudioBackend::PlayRecord>& Plays() {
        // The cast throws if the engine has another backend. The list is returned by reference, so
        // it keeps growing with later plays.
        return dynamic_cast<platform::RecordingAudioBackend&>(engine.audio().backend()).plays();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& play : Plays()) names.push_back(play.clip.name());
        return names;
    }

    platform::Engine engine;
};

TEST_F(SoundsPlayerTest, TheTemplatesClipsPlayAsOneShots) {
    SoundsPlayer& player = Make();
    player.PlayClearShot();
    // Moves on to another frame, so the equal frame numbers of the first two plays mean something.
    // Four calls give five plays, since a clear shot starts two clips.
    engine.Frame(1.0 / 60.0);
    player.PlayDirtyShot();
    player.PlayVictory();
    player.PlayBallHit(0.35f);
    const auto& plays = Plays();
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(plays[0].clip.name(), player.clearShot.name());
    EXPECT_EQ(plays[1].clip.name(), player.clearShotEffect.name());
    EXPECT_EQ(plays[0].frame, plays[1].frame) << "clear shot and its effect overlap";
    EXPECT_EQ(plays[2].clip.name(), player.dirtyShots[0].name());
    EXPECT_EQ(plays[3].clip.name(), player.victory.name());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(plays[i].volume, 1.0f) << i;
    EXPECT_FLOAT_EQ(plays[4].volume, 0.35f);
}

TEST_F(SoundsPlayerTest, HitsPickUniformlyFromTheListAndAnEmptyListPlaysNothing) {
    SoundsPlayer& player = Make();
    // With three hits, 300 plays should give about 100 each. The tolerance of 30 is more than
    // three standard deviations (about 8.2 each).
    for (int i = 0; i < 300; ++i) player.PlayBallHit(0.5f);
    std::multiset<std::string> names;
    // A hit's pitches carry its name first ("hit-a+2"): counted as the hit.
    for (const std::string& name : Names()) names.insert(name.substr(0, 5));
    ASSERT_EQ(names.size(), 300u);
    for (const platform::AudioClip& clip : player.ballHits)
        EXPECT_NEAR(static_cast<double>(names.count(clip.name())), 100.0, 30.0) << clip.name();

    player.ballHits.clear();
    player.dirtyShots.clear();
    player.PlayBallHit(1.0f);
    player.PlayDirtyShot();
    EXPECT_EQ(Plays().size(), 300u);
}

TEST_F(SoundsPlayerTest, HitsVaryInPitchWithoutDrawingMoreOfTheGamesRandomNumbers) {
    SoundsPlayer& player = Make();
    for (int i = 0; i < 200; ++i) player.PlayBallHit(0.5f);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 200u);
    std::set<std::string> heard(names.begin(), names.end());
    // Three hits times four versions, the plain one and three pitches, make 12.
    EXPECT_EQ(heard.size(), 12u) << "each of the three hits, as itself and at each of its three pitches";
    for (std::size_t i = 1; i < names.size(); ++i)
        ASSERT_NE(names[i], names[i - 1]) << "two bounces in a row never play one sample, at " << i;

    // The game's random numbers go on as if each hit had only picked its clip.
    platform::Engine same;
    // Both engines begin with the same random sequence. A single extra draw for the pitch would
    // shift it, and the next Value() would differ.
    for (int i = 0; i < 200; ++i) same.random().Range(0, 3);
    EXPECT_EQ(engine.random().Value(), same.random().Value());
}

TEST_F(SoundsPlayerTest, CoinsClimbInARunAndStartAgainAfterAPause) {
    SoundsPlayer& player = Make();
    const auto after = [this](double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.25 s is 15 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(1.0 / 60.0);
    };
    for (int i = 0; i < 5; ++i) {
        player.PlayCoin();
        after(0.25);
    }
    // Longer than a run may pause, so the next coin starts at the bottom again. Before it, the
    // fifth coin repeats coin-3, because the climb stops at the top clip.
    after(SoundsPlayer::kCoinRunSeconds + 0.1);
    player.PlayCoin();
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"coin-0", "coin-1", "coin-2", "coin-3", "coin-3", "coin-0"}));
}

TEST_F(SoundsPlayerTest, TheThrowsWhooshFollowsItsStrength) {
    struct Case {
        float strength;
        const char* clip;
        float volume;
    };
    SoundsPlayer& player = Make();
    // The volume runs evenly from 0.45 to 1, so half strength gives 0.45 + 0.55 / 2 = 0.725.
    // Strengths outside 0 to 1 count as the nearer end.
    const Case cases[] = {{0.0f, "whoosh-0", 0.45f},
                          {0.5f, "whoosh-1", 0.725f},
                          {1.0f, "whoosh-2", 1.0f},
                          {-3.0f, "whoosh-0", 0.45f},
                          {7.0f, "whoosh-2", 1.0f}};
    for (const Case& c : cases) player.PlayThrow(c.strength);
    ASSERT_EQ(Plays().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Plays()[i].clip.name(), cases[i].clip) << cases[i].strength;
        EXPECT_FLOAT_EQ(Plays()[i].volume, cases[i].volume) << cases[i].strength;
    }
}

TEST_F(SoundsPlayerTest, MuteSourceSwitchesTheSource) {
    SoundsPlayer& player = Make();
    // The argument says whether the source is on: false silences it, true lets it play. A sound
    // asked for while it is off is dropped, not played later.
    player.MuteSource(false);
    player.PlayVictory();
    EXPECT_TRUE(Plays().empty());
    player.MuteSource(true);
    player.PlayVictory();
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundsPlayerTest, InstallerBindsTheSceneInstanceEagerly) {
    SoundsPlayer& player = Make();
    SoundsPlayerInstaller& installer = player.gameObject().AddComponent<SoundsPlayerInstaller>();
    installer.soundsPlayer = player;
    platform::Scope scope(engine, "Level");
    installer.InstallBindings(scope);
    scope.Start();
    EXPECT_EQ(&scope.Resolve<SoundsPlayer>(), &player);

    // Eager: a sound player that is gone is reported when the scope starts, not at first use.
    platform::Scope late(engine, "Late");
    // Has to run before the object is destroyed, because the installer sits on the same object as
    // the player.
    installer.InstallBindings(late);
    engine.Destroy(player.gameObject());
    engine.Frame(1.0 / 60.0);
    EXPECT_ANY_THROW(late.Start());
}

}  // namespace
}  // namespace VALMOR::Sound
