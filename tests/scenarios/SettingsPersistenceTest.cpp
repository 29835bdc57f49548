#include <gtest/gtest.h>

#include <stdexcept>

#include "content/TemplateNames.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/UI/UI_Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/Scope.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/ScratchDirectory.h"
#include "scenarios/ScenarioGame.h"

namespace scenarios {
namespace {

using VALMOR::Core::Save::SimpleSaver;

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
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));

    const Applied soundOff = RunProgram(dir.Path(), &VALMOR::UI::UI_Settings::ToggleSound);
    EXPECT_FALSE(soundOff.soundSource);
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetString("MainSaveData"),
              R"({"SoundOn":false,"VibrationOn":true})");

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
    ASSERT_NE(&saver, SimpleSaver::Instance());
    try {
        saver.Save();
        ADD_FAILURE() << "Save before Init must raise";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Saving to not initialized SimpleSaver!");
    }
    game.session().FlushStore();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
}

}  // namespace
}  // namespace scenarios
