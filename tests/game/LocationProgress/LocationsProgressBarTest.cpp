/*
 * Exercises the bar by itself, without a controller or a level: what Setup paints, how the current
 * part blinks, and how ToggleShow fades the group. The fixture builds the bar and gives each of
 * its four colours a distinct value, so a part's state can be read from its image. Tests call
 * Setup or ToggleShow and then advance the engine in frames of one sixtieth of a second. Painting
 * is tested before any frame passes, as the blink changes the current part's colour from then on.
 */
#include "game/LocationProgress/LocationsProgressBar.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/LocationProgress/AuthoredBar.h"
#include "game/LocationProgress/LocationProgressPart.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts {
namespace {

using Packages::UI::LocationsProgress::Scripts::LocationProgressPart;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 1e-3f;
constexpr int kParts = 6;

const platform::Color32 kCompleted{0, 255, 0, 255};
const platform::Color32 kCurrent{255, 255, 255, 255};
// Going from white to this colour, green falls from 1 to 0 and alpha drops as well, so the blink
// can be followed in either channel.
const platform::Color32 kHighlighted{255, 0, 0, 128};
const platform::Color32 kLocked{51, 51, 51, 255};

// Compares channel by channel with a tolerance, since a tweened colour rarely lands on the exact
// float. Failures are reported from inside this helper, so callers in a loop add a trace that
// names the part.
void ExpectColorNear(const platform::Color& actual, const platform::Color32& expected) {
    const platform::Color e = expected.ToColor();
    EXPECT_NEAR(actual.r, e.r, kTolerance);
    EXPECT_NEAR(actual.g, e.g, kTolerance);
    EXPECT_NEAR(actual.b, e.b, kTolerance);
    EXPECT_NEAR(actual.a, e.a, kTolerance);
}

// The bar as authored: a group on the root, the two pictures and six parts on children.
class LocationsProgressBarTest : public ::testing::Test {
protected:
    LocationsProgressBarTest() {
        // Stays open until the constructor ends, so the colours below are also set within the
        // batch.
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        const auto built = LocationProgress::fixtures::AuthoredBar::Build(engine, "LocationsProgressBar");
        group = built.group;
        currentImage = built.currentImage;
        nextImage = built.nextImage;
        bar = built.bar;
        // Copies the first six parts into a fixed array; the builder must therefore make at least
        // kParts of them.
        for (int i = 0; i < kParts; ++i)
            parts[static_cast<std::size_t>(i)] = built.parts[static_cast<std::size_t>(i)];
        bar->completedColor = kCompleted;
        bar->currentColor = kCurrent;
        bar->currentColorHighlighted = kHighlighted;
        bar->lockedColor = kLocked;
    }

    // Adding one half before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one.
    void Seconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    LocationProgressPart& Part(int i) { return *parts[static_cast<std::size_t>(i)]; }
    float ScaleOf(int i) { return Part(i).transform().localScale().x; }
    void SetupBar(int step) { bar->Setup({"city", "clouds", step}); }

    platform::Engine engine;
    platform::CanvasGroup* group = nullptr;
    platform::Image* currentImage = nullptr;
    platform::Image* nextImage = nullptr;
    LocationsProgressBar* bar = nullptr;
    std::array<LocationProgressPart*, kParts> parts{};
};

TEST_F(LocationsProgressBarTest, SetupShowsBothPictures) {
    SetupBar(2);
    EXPECT_EQ(currentImage->sprite, "city");
    EXPECT_EQ(nextImage->sprite, "clouds");
}

// Joins the plain fixture with a parameter, so the painting test gets the same bar without a
// second setup.
class LocationsProgressBarPainting : public LocationsProgressBarTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(LocationsProgressBarPainting, PartsBeforeAreCompletedAfterAreLocked) {
    const int step = GetParam();
    SetupBar(step);
    for (int i = 0; i < kParts; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        ExpectColorNear(Part(i).Image().color, i < step ? kCompleted : i == step ? kCurrent : kLocked);
    }
}

// The two ends matter most: step 0 leaves no completed part and step 5 leaves no locked one.
INSTANTIATE_TEST_SUITE_P(Steps, LocationsProgressBarPainting, ::testing::Values(0, 1, 3, 5));

TEST_F(LocationsProgressBarTest, CurrentPartBlinksBackAndForthForever) {
    SetupBar(3);
    // Half of the default half period, so scale and green should both lie strictly between their
    // two ends.
    Seconds(0.25);
    EXPECT_GT(ScaleOf(3), 1.0f);
    EXPECT_LT(ScaleOf(3), 1.2f);
    EXPECT_LT(Part(3).Image().color.g, 1.0f);
    EXPECT_GT(Part(3).Image().color.g, 0.0f);

    Seconds(0.25);  // the peak, after one blinkDuration
    EXPECT_NEAR(ScaleOf(3), 1.2f, kTolerance);
    EXPECT_NEAR(Part(3).transform().localScale().y, 1.2f, kTolerance);
    ExpectColorNear(Part(3).Image().color, kHighlighted);

    Seconds(0.5);  // back
    EXPECT_NEAR(ScaleOf(3), 1.0f, kTolerance);
    ExpectColorNear(Part(3).Image().color, kCurrent);

    // The total is now 0.25 + 0.25 + 0.5 + 10.5 = 11.5 seconds, which is 23 half periods of 0.5;
    // an odd count means a peak.
    Seconds(10.5);  // many loops later, at a peak again
    EXPECT_NEAR(ScaleOf(3), 1.2f, kTolerance);
    ExpectColorNear(Part(3).Image().color, kHighlighted);

    // The other parts must keep their exact unit scale and their painted colour through all those
    // loops.
    for (int i : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_EQ(ScaleOf(i), 1.0f);
        ExpectColorNear(Part(i).Image().color, i < 3 ? kCompleted : kLocked);
    }
}

TEST_F(LocationsProgressBarTest, BlinkDurationSetsTheHalfPeriod) {
    // Set before Setup, which starts the blink.
    bar->blinkDuration = 0.25f;
    SetupBar(0);
    Seconds(0.25);
    EXPECT_NEAR(ScaleOf(0), 1.2f, kTolerance);
    Seconds(0.25);
    EXPECT_NEAR(ScaleOf(0), 1.0f, kTolerance);
}

TEST_F(LocationsProgressBarTest, BlinkEndsWithTheBar) {
    SetupBar(1);
    Seconds(0.1);
    // Makes sure a blink was running, or the zero count after the destroy would prove nothing.
    ASSERT_GT(engine.tweens().ActiveCount(), 0);
    engine.Destroy(bar->gameObject());
    Seconds(0.1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(LocationsProgressBarTest, ZeroDurationShowIsFullyVisibleAfterOneFrame) {
    bar->ToggleShow(true, 0.0f);
    // The group starts at alpha 0 from the builder, so a full alpha here comes from the show
    // alone.
    engine.Frame(kFrame);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(LocationsProgressBarTest, HideFadesOutOverItsDuration) {
    group->alpha = 1.0f;
    bar->ToggleShow(false, 0.3f);
    Seconds(0.15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Seconds(0.15);
    EXPECT_NEAR(group->alpha, 0.0f, kTolerance);
}

TEST_F(LocationsProgressBarTest, NewFadeStartsFromWhereTheKilledOneLeftOff) {
    group->alpha = 1.0f;
    bar->ToggleShow(false, 0.4f);
    Seconds(0.2);
    // The fade's midpoint in time. The value is stored, not computed, so the test does not depend
    // on which ease the fade uses.
    const float halfway = group->alpha;
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, 1.0f);

    bar->ToggleShow(true, 0.4f);
    EXPECT_EQ(group->alpha, halfway) << "the old fade is killed without jumping to its end";
    engine.Frame(kFrame);
    EXPECT_GE(group->alpha, halfway);
    // Together with the single frame above this is just past the new fade's 0.4 seconds.
    Seconds(0.4);
    EXPECT_NEAR(group->alpha, 1.0f, kTolerance);
    // Longer than the 0.2 seconds the hide still had to run, so a hide that was merely paused
    // would show up here.
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 1.0f, kTolerance) << "the hide must not resume";
}

}  // namespace
}  // namespace VALMOR::_6_Packages::LocationsProgressUI::Scripts
