/*
 * Checks that the sound and vibration switches act on the game, are saved to prefs.json and are
 * applied again by a later run. RunProgram imitates a restart by building and destroying a whole
 * ScenarioGame per call, with the directory carrying the settings from one run to the next. The
 * other tests try a save on a saver that was never initialised, and work the switches by simulated
 * touches through Tap.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/TemplateNames.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/UI/UI_Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Scope.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneGraph.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/RectTransform.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

using VALMOR::Core::Save::SimpleSaver;

// Holds the state of the audio source and the haptics, not the saved data, so it shows that the
// settings took effect. Plain copies are needed because the game is gone when RunProgram returns.
struct Applied {
    bool soundSource;
    bool haptics;
};

// One run of the program on `dir`: boots, optionally toggles, and reports what the game applied.
Applied RunProgram(const std::filesystem::path& dir, void (VALMOR::UI::UI_Settings::*toggle)() = nullptr) {
    ScenarioGame game(dir);
    EXPECT_TRUE(game.BootToFirstLevel());
    if (toggle) (game.engine().FindObjectOfType<VALMOR::UI::UI_Settings>()->*toggle)();
    auto* sounds = game.engine().FindObjectOfType<VALMOR::Sound::SoundsPlayer>();
    return {sounds->audioSource->enabled(), game.engine().haptics().enabled()};
}

TEST(SettingsPersistenceTest, TogglesSurviveARestartOfTheProgram) {
    platform::ScratchDirectory dir;
    const Applied fresh = RunProgram(dir.Path());
    EXPECT_TRUE(fresh.soundSource);
    EXPECT_TRUE(fresh.haptics);
    // Starting up with default settings must not create the file; the first toggle does.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

    const Applied soundOff = RunProgram(dir.Path(), &VALMOR::UI::UI_Settings::ToggleSound);
    EXPECT_FALSE(soundOff.soundSource);
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetString("MainSaveData"),
              R"({"SoundOn":false,"VibrationOn":true})");

    // Only vibration is toggled here, so the sound being off must come from the file written by
    // the previous run.
    const Applied restarted = RunProgram(dir.Path(), &VALMOR::UI::UI_Settings::ToggleVibration);
    EXPECT_FALSE(restarted.soundSource) << "sound stays off from the start of the next run";
    EXPECT_FALSE(restarted.haptics);

    const Applied third = RunProgram(dir.Path());
    EXPECT_FALSE(third.soundSource);
    EXPECT_FALSE(third.haptics);
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetString("MainSaveData"),
              R"({"SoundOn":false,"VibrationOn":false})");
}

TEST(SettingsPersistenceTest, SavingBeforeTheStoreIsInitialisedRaisesAndWritesNothing) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    // A second store made under an inactive parent is injected but never woken, so never initialised.
    platform::GameObject& parent = game.engine().CreateObject("Inactive");
    parent.SetActive(false);
    platform::GameObject& object = game.session().project().scope()->Instantiate(
        game.library().Get(content::TemplateNames::kSimpleSaver), &parent.transform());
    auto& saver = *object.GetComponent<SimpleSaver>();
    // The booted game has its own saver as the instance; the test must hold the other one for the
    // exception to mean anything.
    ASSERT_NE(&saver, SimpleSaver::Instance());
    try {
        saver.Save();
        ADD_FAILURE() << "Save before Init must raise";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Saving to not initialized SimpleSaver!");
    }
    // Flushing first rules out a change still waiting in memory, so a missing file shows that the
    // failed save stored nothing.
    game.session().FlushStore();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

// A finger put down and lifted at the middle of the named UI element, as a player taps it.
void Tap(ScenarioGame& game, const char* name) {
    // The loop doesn't stop at a match, so the last object wins if a name is repeated.
    platform::GameObject* object = nullptr;
    for (const auto& o : game.engine().objects().objects()) {
        if (o->name() == name) object = o.get();
    }
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(object, nullptr) << name;
    const platform::Rect area = object->GetComponent<platform::RectTransform>()->ScreenRect();
    // The middle is the average of the corners: (100, 200) and (300, 260) give (200, 230).
    game.engine().touch().Press(0, 0.5f * (area.min + area.max));
    // The finger stays down for two frames so that the game sees the press before the release,
    // then half a second of frames lets the tap take effect.
    game.Frames(2);
    game.engine().touch().Release(0);
    game.Frames(30);
}

// The menu is played with fingers: the gear opens the panel, its switches turn sound and vibration
// off and save them, the gear closes it, and a closed panel's switches take no taps.
TEST(SettingsPersistenceTest, TheMenuOpensAndItsSwitchesWorkByTouch) {
    platform::ScratchDirectory dir;
    ScenarioGame game(dir.Path());
    ASSERT_TRUE(game.BootToFirstLevel());
    auto* sounds = game.engine().FindObjectOfType<VALMOR::Sound::SoundsPlayer>();
    // A new store is opened on each call, so this reads what is on disk and not the running game's
    // copy.
    const auto saved = [&] { return platform::PrefsStore(dir / "prefs.json").GetString("MainSaveData"); };

    Tap(game, "SoundButton");
    EXPECT_TRUE(sounds->audioSource->enabled()) << "the closed panel lets the tap through";

    Tap(game, "SettingsButton");
    Tap(game, "SoundButton");
    EXPECT_FALSE(sounds->audioSource->enabled());
    EXPECT_EQ(saved(), R"({"SoundOn":false,"VibrationOn":true})");
    Tap(game, "VibrationButton");
    EXPECT_FALSE(game.engine().haptics().enabled());
    EXPECT_EQ(saved(), R"({"SoundOn":false,"VibrationOn":false})");

    Tap(game, "SettingsButton");
    // Sound is already off, so a tap that reached the switch would turn it back on and fail the
    // check.
    Tap(game, "SoundButton");
    EXPECT_FALSE(sounds->audioSource->enabled()) << "closed again, the switch is out of reach";
}

}  // namespace
}  // namespace scenarios
