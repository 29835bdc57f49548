/*
 * Plays the pulse of a single part on a bare engine and samples its scale and colour at chosen
 * moments. The fixture sets up the part and the animation settings, each test starts the pulse
 * with Play, and Seconds then moves time on in fixed frames. Ending the pulse is covered both by
 * killing the sequence and by destroying the part under it.
 */
#include "game/LocationProgress/LocationProgressPartAnimation.h"

#include <gtest/gtest.h>

#include "game/LocationProgress/LocationProgressPart.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace VALMOR::LocationProgress {
namespace {

using Packages::UI::LocationsProgress::Scripts::LocationProgressPart;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 1e-3f;

class LocationProgressPartAnimationTest : public ::testing::Test {
protected:
    LocationProgressPartAnimationTest() {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::GameObject& object = engine.CreateObject("Part");
        object.AddComponent<platform::RectTransform>();
        image = &object.AddComponent<platform::Image>();
        // From black to white the red channel runs from 0 to 1, so its value is the progress of
        // the colour tween.
        image->color = platform::Color::Black();
        part = &object.AddComponent<LocationProgressPart>();
        part->image = *image;
        animation.targetColor = {255, 255, 255, 255};
        animation.targetScale = 2.0f;
        animation.duration = 0.5f;
        animation.easing = platform::Ease::InQuad;
    }

    // Rounds to whole frames: 0.25 seconds is 15 frames at 60 a second.
    void Seconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 60.0 + 0.5); frames > 0; --frames) engine.Frame(kFrame);
    }
    float Scale() const { return part->transform().localScale().x; }

    platform::Engine engine;
    platform::Image* image = nullptr;
    LocationProgressPart* part = nullptr;
    LocationProgressPartAnimation animation;
};

TEST_F(LocationProgressPartAnimationTest, PulsesFromUnitScaleBackAndForthOnItsEase) {
    // A scale other than 1 shows that Play itself resets the part before the first frame.
    part->transform().SetLocalScale(platform::Vector3{3.0f});
    animation.Play(*part);
    EXPECT_EQ(Scale(), 1.0f) << "starts from unit scale";

    // Half of the 0.5 second duration. InQuad turns 0.5 into 0.25 and OutQuad turns that into
    // 0.4375, so the scale should be about 1.4375 and red about 0.4375.
    Seconds(0.25);
    // The asset's ease warps the timeline; the tweens inside keep their own default ease.
    const float halfway =
        platform::Evaluate(platform::Ease::OutQuad, platform::Evaluate(platform::Ease::InQuad, 0.5f));
    EXPECT_NEAR(Scale(), 1.0f + halfway, kTolerance);
    EXPECT_NEAR(image->color.r, halfway, kTolerance);
    Seconds(0.25);
    EXPECT_NEAR(Scale(), 2.0f, kTolerance);
    EXPECT_NEAR(part->transform().localScale().z, 2.0f, kTolerance);
    EXPECT_NEAR(image->color.r, 1.0f, kTolerance);
    Seconds(0.5);
    EXPECT_NEAR(Scale(), 1.0f, kTolerance);
    EXPECT_NEAR(image->color.r, 0.0f, kTolerance);
    // This brings the total to 6.5 seconds, or 13 half periods; an odd number ends at the peak.
    Seconds(5.5);
    EXPECT_NEAR(Scale(), 2.0f, kTolerance) << "loops forever";
}

TEST_F(LocationProgressPartAnimationTest, KillingItPutsThePartBackAtUnitScale) {
    platform::Sequence& pulse = animation.Play(*part);
    Seconds(0.3);
    ASSERT_GT(Scale(), 1.0f);
    pulse.Kill();
    EXPECT_EQ(Scale(), 1.0f);
    // More frames after the kill show that nothing goes on driving the scale.
    Seconds(0.3);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(LocationProgressPartAnimationTest, DestroyingThePartEndsThePulseSafely) {
    animation.Play(*part);
    Seconds(0.3);
    engine.Destroy(part->gameObject());
    Seconds(0.1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace VALMOR::LocationProgress
