#include "game/UI/UI_Tutorial.h"

#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/UiAnimations.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/UI/HudLevel.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "support/ScratchDirectory.h"

namespace VALMOR::UI {
namespace {

constexpr double kFrame = scenarios::ScenarioGame::kFrameSeconds;

// The first fixture level carrying the hint: its overlay canvas (authored enabled) on the tutorial's
// object, the hint's animator on a child. Touches and the first throw are announced as the touch input
// and the throw controller announce them.
class UI_TutorialTest : public ::testing::Test {
protected:
    // Boots and stops in the frame where the tutorial started (it hides the authored overlay then).
    void SetUp() override {
        hud.game().Start(content::SceneIndex::kBoot);
        ASSERT_TRUE(hud.game().RunUntil([this] { return canvas && !canvas->enabled(); }));
    }

    bool Shown() const { return canvas->enabled() && hint->gameObject().activeSelf(); }
    double Now() { return hud.engine().time().unscaledTime; }
    PlayerSystems::UserInput& Input() { return hud.scope().Resolve<PlayerSystems::UserInput>(); }
    void TouchStarted() { Input().OnTouchStarted.Raise(); }
    void TouchEnded() { Input().OnTouchReleased.Raise(); }
    void ThrowStarted() { hud.steps().Player().PlayerThrow().OnStartedThrow.Raise(); }
    // Real seconds until the hint shows, within `limit`; -1 if it does not.
    double UntilShown(double limit = 5.0) {
        const double from = Now();
        return hud.game().RunUntil([this] { return Shown(); }, static_cast<int>(limit / kFrame))
                   ? Now() - from
                   : -1.0;
    }

    platform::Canvas* canvas = nullptr;
    platform::Animator* hint = nullptr;
    fixtures::HudLevel hud{
        1, [this](platform::Engine& e, platform::GameObject& root) {
            platform::GameObject& object = e.CreateObject("Tutorial", &root.transform());
            canvas = &object.AddComponent<platform::Canvas>();
            hint = &e.CreateObject("Hint", &object.transform())
                        .AddComponent<platform::Animator>(content::UiAnimations::PulsingHint().controller);
            auto& tutorial = object.AddComponent<UI_Tutorial>();
            tutorial.canvas = *canvas;
            tutorial.animator = *hint;
        }};
};

TEST_F(UI_TutorialTest, ShowsAfterTheIdleDelayInRealTimeWhateverTheTimeScale) {
    EXPECT_FALSE(hint->gameObject().activeSelf());
    hud.engine().time().timeScale = 0.25f;
    EXPECT_NEAR(UntilShown(), 2.0, 1.5 * kFrame);
}

TEST_F(UI_TutorialTest, ATouchHidesItAtOnceAndAReleaseWithoutAThrowBringsItBackUnlessATouchIsHeld) {
    ASSERT_GT(UntilShown(), 0.0);
    TouchStarted();
    EXPECT_FALSE(Shown()) << "in the same frame";
    hud.Seconds(3.0);
    EXPECT_FALSE(Shown()) << "not while the touch is held";

    TouchEnded();
    EXPECT_NEAR(UntilShown(), 2.0, 1.5 * kFrame);

    TouchStarted();
    TouchEnded();
    hud.Seconds(1.0);
    TouchStarted();
    hud.Seconds(2.0);
    EXPECT_FALSE(Shown()) << "the call due during the second touch finds it held";
    TouchEnded();
    EXPECT_NEAR(UntilShown(), 2.0, 1.5 * kFrame);
}

TEST_F(UI_TutorialTest, NeverShowsAgainOnceTheFirstThrowHasBegun) {
    hud.Seconds(1.0);
    TouchStarted();
    TouchEnded();
    hud.Seconds(0.5);
    TouchStarted();
    ThrowStarted();
    TouchEnded();
    EXPECT_LT(UntilShown(6.0), 0.0) << "neither the calls scheduled before the throw nor any later";
    TouchStarted();
    TouchEnded();
    EXPECT_LT(UntilShown(3.0), 0.0);
}

// The shipped first level's hint, touched through the touch input as a player's finger does.
TEST(UI_TutorialShippedTest, ComesBackAfterTheIdleTimeAfterEveryPlainTap) {
    platform::ScratchDirectory dir;
    scenarios::ScenarioGame game(dir.Path(), scenarios::ScenarioGame::Shipped{});
    ASSERT_TRUE(game.BootToFirstLevel());
    platform::Engine& engine = game.engine();
    const UI_Tutorial* tutorial = engine.FindObjectOfType<UI_Tutorial>();
    ASSERT_NE(tutorial, nullptr) << "the first level teaches the throw";
    const auto shown = [tutorial] {
        return tutorial->canvas->enabled() && tutorial->animator->gameObject().activeSelf();
    };
    ASSERT_TRUE(game.RunUntil(shown, 300));

    // The first touch of a level ends with OnTouchEnded even without a drag; the later ones do not.
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        engine.touch().Press(0, {540.0f, 600.0f});
        game.Frames(1);
        EXPECT_FALSE(shown()) << "the touch hides it";
        engine.touch().Release(0);
        const double released = engine.time().unscaledTime;
        ASSERT_TRUE(game.RunUntil(shown, 300)) << "the hint never came back";
        EXPECT_NEAR(engine.time().unscaledTime - released, 2.0, 2.5 * kFrame);
    }
}

}  // namespace
}  // namespace VALMOR::UI
