/*
 * Checks that the world-space balls counter stays at a fixed offset from the player, turned like
 * the main camera, and fades around jumps. The fixture boots a two-step level with the counter in
 * it and follows the level through the jump and step events. The tests score rings with
 * InvokeAtBallGotInRing and run frames until those events arrive, then measure the fades from
 * there.
 */
#include "game/UI/BallsCounterWorldPositioner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerMovement.h"
#include "game/UI/HudLevel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ExpectNear.h"

namespace VALMOR::BallSystems {
namespace {

using platform::testing::ExpectNear;

// The three axes differ in size and sign, so a swapped or dropped component would show.
const platform::Vector3 kOffset{0.5f, 2.5f, -0.25f};

// A level of two steps whose world-space balls counter rides with the player character.
class BallsCounterWorldPositionerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Booting builds the level and fills in canvas and group, so it has to come before the
        // scope lookups and the subscriptions.
        ASSERT_TRUE(hud.Boot());
        PlayerSystems::PlayerMovement& movement = hud.steps().Player().PlayerMovement();
        movement.OnStartingJump.Subscribe([this] { jumping = true; });
        movement.OnEndingJump.Subscribe([this] { jumping = false; });
        hud.steps().OnStartingStep.Subscribe([this] { ++stepsStarted; });
    }

    const platform::Transform& Player() { return hud.steps().Player().transform(); }

    platform::Canvas* canvas = nullptr;
    platform::CanvasGroup* group = nullptr;
    bool jumping = false;
    int stepsStarted = 0;  // after the first
    // Declared last, so it is destroyed first, while the members its callbacks write to still
    // exist.
    UI::fixtures::HudLevel hud{2, [this](platform::Engine& e, platform::GameObject& root) {
                                   platform::GameObject& object =
                                       e.CreateObject("BallsCounter", &root.transform());
                                   canvas = &object.AddComponent<platform::Canvas>();
                                   canvas->renderMode = platform::Canvas::RenderMode::WorldSpace;
                                   group = &object.AddComponent<platform::CanvasGroup>();
                                   auto& positioner = object.AddComponent<BallsCounterWorldPositioner>();
                                   positioner.canvas = *canvas;
                                   positioner.canvasGroup = *group;
                                   positioner.offset = kOffset;
                               }};
};

TEST_F(BallsCounterWorldPositionerTest, RidesBesideThePlayerFacingTheMainCamera) {
    hud.Seconds(0.1);
    const platform::Camera& camera = hud.scope().Resolve<platform::Camera>();
    EXPECT_EQ(canvas->worldCamera.get(), &camera);
    // The offset is added along the world axes, not turned with the player. Both forward and up
    // are compared, since forward alone would leave the roll about the view axis unchecked.
    const auto check = [&] {
        ExpectNear(canvas->transform().position(), Player().position() + kOffset);
        ExpectNear(canvas->transform().forward(), camera.transform().forward());
        ExpectNear(canvas->transform().up(), camera.transform().up());
    };
    check();

    hud.steps().InvokeAtBallGotInRing();
    ASSERT_TRUE(hud.game().RunUntil([this] { return jumping; }));
    hud.Seconds(0.5);
    SCOPED_TRACE("in the middle of the jump");
    check();
}

TEST_F(BallsCounterWorldPositionerTest, FadesOutDuringEachJumpAndGoesAfterTheLastRing) {
    hud.steps().InvokeAtBallGotInRing();
    ASSERT_TRUE(hud.game().RunUntil([this] { return jumping; }));
    EXPECT_EQ(group->alpha, 1.0f);
    // This is 9 frames, half of the 0.3 s fade. The 0.17 s below adds 10, so 19 frames have run
    // where the fade needs 18.
    hud.Seconds(0.15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    hud.Seconds(0.17);
    EXPECT_EQ(group->alpha, 0.0f) << "out in 0.3 s";

    // The alpha is still zero on landing, so the fade back in starts from the landing and not
    // during the flight.
    ASSERT_TRUE(hud.game().RunUntil([this] { return !jumping; }));
    EXPECT_EQ(group->alpha, 0.0f);
    hud.Seconds(0.32);
    EXPECT_EQ(group->alpha, 1.0f) << "back in 0.3 s after landing";
    EXPECT_TRUE(canvas->gameObject().activeSelf());

    // The second and last step has to start first, so that the next score counts as the last ring.
    ASSERT_TRUE(hud.game().RunUntil([this] { return stepsStarted == 1; }));
    hud.steps().InvokeAtBallGotInRing();
    EXPECT_FALSE(canvas->gameObject().activeSelf()) << "the last ring takes it away at once";
    hud.Seconds(5.0);
    EXPECT_FALSE(canvas->gameObject().activeSelf());
}

}  // namespace
}  // namespace VALMOR::BallSystems
