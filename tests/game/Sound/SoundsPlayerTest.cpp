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
        return player;
    }
    const std::vector<platform::RecordingAudioBackend::PlayRecord>& Plays() {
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
    for (int i = 0; i < 300; ++i) player.PlayBallHit(0.5f);
    std::multiset<std::string> names;
    for (const std::string& name : Names()) names.insert(name);
    ASSERT_EQ(names.size(), 300u);
    for (const platform::AudioClip& clip : player.ballHits)
        EXPECT_NEAR(static_cast<double>(names.count(clip.name())), 100.0, 30.0) << clip.name();

    player.ballHits.clear();
    player.dirtyShots.clear();
    player.PlayBallHit(1.0f);
    player.PlayDirtyShot();
    EXPECT_EQ(Plays().size(), 300u);
}

TEST_F(SoundsPlayerTest, MuteSourceSwitchesTheSource) {
    SoundsPlayer& player = Make();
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
    installer.InstallBindings(late);
    engine.Destroy(player.gameObject());
    engine.Frame(1.0 / 60.0);
    EXPECT_ANY_THROW(late.Start());
}

}  // namespace
}  // namespace VALMOR::Sound
