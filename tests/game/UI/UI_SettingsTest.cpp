/*
 * Runs the settings menu against a prefs file and checks that a toggle reaches the icons, the
 * audio source, the haptics switch and the saved JSON. ProgramRun stands for one start of the
 * program: it binds the services, creates the saver and then the menu, and steps one frame.
 * Nothing but the file is shared between runs, so two runs in turn on one path act as a restart.
 */
#include "game/UI/UI_Settings.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/Sound/SoundsPlayerInstaller.h"
#include "game/Sound/TestSounds.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHapticsBackend.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::UI {
namespace {

using Core::Save::SimpleSaver;

constexpr double kFrame = 1.0 / 60.0;

// Closed --Show--> Open --Hide--> Closed, as the menu's authored controller is expected to be.
std::shared_ptr<const platform::AnimatorController> MenuController() {
    using C = platform::AnimatorController;
    // Clips and parameters are added before the states and transitions that refer to them by name.
    auto controller = std::make_shared<C>();
    controller->AddClip(platform::AnimationClip("MenuClosed", 0.25f, false));
    controller->AddClip(platform::AnimationClip("MenuOpen", 0.25f, false));
    controller->AddParameter("Show", C::ParameterType::Trigger);
    controller->AddParameter("Hide", C::ParameterType::Trigger);
    controller->AddState(0, {.name = "Closed", .clip = "MenuClosed"});
    controller->AddState(0, {.name = "Open", .clip = "MenuOpen"});
    // Each trigger has a transition from one state only, so the menu must raise Show when closed
    // and Hide when open; the other trigger would lead nowhere.
    controller->AddTransition(0, {.from = "Closed", .to = "Open", .conditions = {{.parameter = "Show"}}});
    controller->AddTransition(0, {.from = "Open", .to = "Closed", .conditions = {{.parameter = "Hide"}}});
    return controller;
}

// One run of the program on a prefs file: the project scope with the save store and (unless left
// out) the sound player, then the settings menu instantiated through it.
class ProgramRun {
public:
    // The order matters: bindings first, then Start, then the saver and the menu, which are
    // instantiated through the started scope.
    ProgramRun(const std::filesystem::path& prefs, bool withSoundPlayer) : store(prefs) {
        project.Bind<Core::ConfigAssets::SO_BasicSettings>().FromAsset(settings);
        project.Bind<platform::PrefsStore>().FromInstance(store);
        // Without the player nothing is bound for it, and `source` and `player` stay null, so such
        // a run must not use `player`.
        if (withSoundPlayer) {
            platform::GameObject& object = engine.CreateObject("SoundsPlayer");
            source = &object.AddComponent<platform::AudioSource>();
            player = &object.AddComponent<Sound::SoundsPlayer>();
            player->audioSource = *source;
            Sound::SetTestSounds(*player);
            auto& installer = object.AddComponent<Sound::SoundsPlayerInstaller>();
            // The installer is called by hand on the next line, so its reference to the player has
            // to be set by then.
            installer.soundsPlayer = *player;
            installer.InstallBindings(project);
        }
        project.Start();
        project.Instantiate(
            platform::Template("SimpleSaver", [](platform::Engine& e) -> platform::GameObject& {
                platform::GameObject& object = e.CreateObject("SimpleSaver");
                object.AddComponent<SimpleSaver>();
                return object;
            }));
        platform::GameObject& root = project.Instantiate(
            platform::Template("Settings", [](platform::Engine& e) -> platform::GameObject& {
                platform::GameObject& object = e.CreateObject("Settings");
                auto& settingsMenu = object.AddComponent<UI_Settings>();
                settingsMenu.anim = object.AddComponent<platform::Animator>(MenuController());
                // The four icons are children of the menu object, and Active finds them by exactly
                // these names.
                settingsMenu.soundOnImage = e.CreateObject("SoundOn", &object.transform());
                settingsMenu.soundOffImage = e.CreateObject("SoundOff", &object.transform());
                settingsMenu.vibrationOnImage = e.CreateObject("VibrationOn", &object.transform());
                settingsMenu.vibrationOffImage = e.CreateObject("VibrationOff", &object.transform());
                return object;
            }));
        menu = root.GetComponent<UI_Settings>();
        // The tests check the applied settings straight after construction, so the first frame has
        // to run here.
        engine.Frame(kFrame);
    }

    bool Active(const char* icon) const {
        // The result of Find is used unchecked, so `icon` must be one of the four child names
        // given above.
        return menu->gameObject().transform().Find(icon)->gameObject().activeSelf();
    }
    // The icons, the audio source and the haptics switch all agree with the given settings.
    void ExpectApplied(bool soundOn, bool vibrationOn) {
        EXPECT_EQ(Active("SoundOn"), soundOn);
        EXPECT_EQ(Active("SoundOff"), !soundOn);
        EXPECT_EQ(Active("VibrationOn"), vibrationOn);
        EXPECT_EQ(Active("VibrationOff"), !vibrationOn);
        EXPECT_EQ(engine.haptics().enabled(), vibrationOn);
        // A run without a sound player has no source to compare, so only the icons and haptics are
        // checked.
        if (source) {
            EXPECT_EQ(source->enabled(), soundOn);
        }
    }
    const platform::RecordingAudioBackend& Sounds() {
        // A cast to a reference throws std::bad_cast if the engine has another backend, so the
        // test fails instead of reading a wrong object.
        return dynamic_cast<platform::RecordingAudioBackend&>(engine.audio().backend());
    }

    // Declared first and so destroyed last: the settings outlive the scope they are bound in.
    std::shared_ptr<Core::ConfigAssets::SO_BasicSettings> settings =
        std::make_shared<Core::ConfigAssets::SO_BasicSettings>();
    platform::Engine engine;
    platform::PrefsStore store;
    // Declared after the engine and the store, so the scope is destroyed before both of them.
    platform::Scope project{engine, "Project"};
    platform::AudioSource* source = nullptr;
    Sound::SoundsPlayer* player = nullptr;
    UI_Settings* menu = nullptr;
};

class UI_SettingsTest : public ::testing::Test {
protected:
    platform::LogCapture log;
    platform::ScratchDirectory directory;
    // Only a path; no file is created here, which is what makes the first run on it a fresh
    // installation.
    std::filesystem::path prefs = directory / "prefs.json";
};

TEST_F(UI_SettingsTest, FreshInstallationHasSoundAndVibrationOnAndWritesNothing) {
    ProgramRun run(prefs, true);
    run.ExpectApplied(true, true);
    // Falling back to the defaults must not write them out: the file appears only once something
    // is changed.
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

TEST_F(UI_SettingsTest, TogglesSaveAtOnceAndTakeEffectAtOnce) {
    ProgramRun run(prefs, true);
    run.menu->ToggleSound();
    run.ExpectApplied(false, true);
    // A second store opened on the same path reads what is on disk, so this fails if the change is
    // only in the run's own memory. The whole string is compared, so key order and spacing count
    // too.
    EXPECT_EQ(platform::PrefsStore(prefs).GetString("MainSaveData"),
              R"({"SoundOn":false,"VibrationOn":true})");
    run.player->PlayVictory();
    run.player->PlayBallHit(1.0f);
    EXPECT_TRUE(run.Sounds().plays().empty()) << "a disabled source silences every sound";

    run.menu->ToggleVibration();
    run.ExpectApplied(false, false);
    EXPECT_EQ(platform::PrefsStore(prefs).GetString("MainSaveData"),
              R"({"SoundOn":false,"VibrationOn":false})");
    // Asks the haptics directly, past the menu, to show that the switch itself holds the pulse
    // back.
    run.engine.haptics().Light();
    EXPECT_TRUE(
        dynamic_cast<platform::RecordingHapticsBackend&>(run.engine.haptics().backend()).pulses().empty());

    run.menu->ToggleSound();
    run.menu->ToggleVibration();
    run.ExpectApplied(true, true);
    EXPECT_EQ(platform::PrefsStore(prefs).GetString("MainSaveData"),
              R"({"SoundOn":true,"VibrationOn":true})");
    run.player->PlayVictory();
    // Exactly one play: the victory and ball-hit sounds asked for while the source was off were
    // dropped, not kept for later.
    EXPECT_EQ(run.Sounds().plays().size(), 1u);
    // Two sound and two vibration toggles were made, and each saves once.
    EXPECT_EQ(log.Count("SAVING PREFS"), 4);
}

TEST_F(UI_SettingsTest, SettingsSurviveARestartOfTheProgram) {
    {
        // The inner block destroys the first run, engine and store included, before the second
        // opens the file.
        ProgramRun first(prefs, true);
        first.menu->ToggleSound();
    }
    ProgramRun second(prefs, true);
    second.ExpectApplied(false, true);
    // A clean store shows that loading did not go through the same path as a toggle, which would
    // have saved again.
    EXPECT_FALSE(second.store.IsDirty()) << "applying the stored settings saves nothing";
}

TEST_F(UI_SettingsTest, MenuOpensThenCloses) {
    ProgramRun run(prefs, true);
    EXPECT_EQ(run.menu->GetComponent<platform::Animator>()->CurrentStateName(), "Closed");
    run.menu->ToggleShowSettings();
    // One method both opens and closes the menu; the frame after each call lets the animator act
    // on the trigger before its state is read.
    run.engine.Frame(kFrame);
    EXPECT_EQ(run.menu->GetComponent<platform::Animator>()->CurrentStateName(), "Open");
    run.menu->ToggleShowSettings();
    run.engine.Frame(kFrame);
    EXPECT_EQ(run.menu->GetComponent<platform::Animator>()->CurrentStateName(), "Closed");
}

TEST_F(UI_SettingsTest, MissingSoundPlayerStillSwitchesIconsAndHaptics) {
    // With `source` null, ExpectApplied compares the icons and the haptics switch alone.
    ProgramRun run(prefs, false);
    run.ExpectApplied(true, true);
    run.menu->ToggleSound();
    run.menu->ToggleVibration();
    run.ExpectApplied(false, false);
    EXPECT_FALSE(log.Mentions(platform::LogLevel::Error, ""));
}

}  // namespace
}  // namespace VALMOR::UI
