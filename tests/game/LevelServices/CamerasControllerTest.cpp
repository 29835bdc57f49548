/*
 * Runs a camera controller inside a real engine, frame by frame, and reads the outcome from the
 * virtual cameras and the rendering camera. The fixture instantiates a small rig from a template
 * through a started scope; StartLevel then hands the controller a player, an aim point and a first
 * step length, in that order. Size changes, the tracking zoom and the finish move by tweens, so a
 * request shows only once Seconds has advanced the engine. A brain blends between the two virtual
 * cameras by priority, so the rendering camera needs that blend to end before it shows the new
 * size.
 */
#include "game/LevelServices/CamerasController.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraFraming.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/screen/Screen.h"
#include "platform/tweens/Tweens.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::Vector2;
using platform::Vector3;
using platform::testing::ExpectNear;

// 1/16 s: whole frames reach every time the controller uses to within a frame.
constexpr double kFrame = 0.0625;
constexpr int kMainPriority = 10;
// The rendering camera's blend between the two virtual cameras.
constexpr float kBlendSeconds = 0.5f;

// The angle of the turn from a to b. A quaternion and its negation are the same rotation, hence
// the absolute value of the dot product; the cap at 1 keeps rounding from handing acos a value
// outside its range, which would give NaN.
float TurnDegrees(const platform::Quaternion& a, const platform::Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class CamerasControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.screen().SetSize(1080, 2340);
        camera.orthographic = true;
        brain.defaultBlend = {.time = kBlendSeconds, .ease = platform::Ease::Linear};
        gameScene.Bind<platform::Camera>().FromInstance(camera);
        // The camera is bound before the scope starts, and the scope is running before
        // MakeController instantiates the rig through it.
        gameScene.Start();
        controller = MakeController();
        player.transform().SetPosition({0, 2, 0});
        aim.transform().SetPosition({0, 4, 6});
    }

    // The level's camera rig as its template holds it: the controller, and the two virtual cameras
    // with their framings in children.
    CamerasController* MakeController() {
        const platform::Template recipe("Cameras", [](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& root = e.CreateObject("CamerasController");
            auto& cameras = root.AddComponent<CamerasController>();
            // Extra size added to the fit: 1 at distance 0 and 2 at distance 10, so 1.6 for a step
            // of 6.
            cameras.distanceToExtraCamSizeCurve = platform::Curve::Linear(0, 1, 10, 2);
            // The same zoom share whatever the start size: tracking ends at 1 - 0.3 = 0.7 of it.
            cameras.startSizeToZoomPercent01 = platform::Curve::Constant(0.3f);
            auto makeVCam = [&](const char* name, int priority, Vector2 screen) -> platform::VirtualCamera& {
                platform::GameObject& object = e.CreateObject(name, &root.transform());
                object.transform().SetEulerAngles({20, 0, 0});
                auto& vcam = object.AddComponent<platform::VirtualCamera>();
                vcam.priority = priority;
                auto& framing = e.CreateObject("Body", &object.transform())
                                    .AddComponent<platform::VirtualCameraFraming>();
                framing.screenX = screen.x;
                framing.screenY = screen.y;
                return vcam;
            };
            cameras.mainVCam = makeVCam("MainVCam", kMainPriority, {0.5f, 0.7f});
            cameras.trackTargetVCam = makeVCam("TrackTargetVCam", 0, {0.5f, 0.5f});
            return root;
        });
        return gameScene.Instantiate(recipe).GetComponent<CamerasController>();
    }
    void Seconds(double seconds) {
        // Rounded to the nearest whole frame: 0.375 s is 6 frames and 0.1875 s is 3.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Frame(kFrame);
    }
    // A level's start as the step controller makes it: player, aim point, first step's size.
    void StartLevel(float firstDistance) {
        controller->SetPlayer(player.transform());
        controller->SetZoomTarget(aim.transform());
        controller->ChangeCamSizeForStepLength(firstDistance, true);
        // Even a size set with true waits for the next tween update, so one frame runs before a
        // test measures it.
        Seconds(kFrame);
    }
    // Where the rendering camera shows a point: fractions of the screen, x from the left, y from
    // the top.
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 pixels = camera.WorldToScreenPoint(world);
        // Screen pixels count y from the bottom, hence the flip. The divisors are SetUp's screen
        // size, so the result is a fraction only while that size is in force.
        return {pixels.x / 1080.0f, 1.0f - pixels.y / 2340.0f};
    }
    platform::VirtualCamera& mainVCam() const { return *controller->mainVCam; }
    platform::VirtualCamera& trackVCam() const { return *controller->trackTargetVCam; }

    // Declared first because the members below create their objects in it, and therefore destroyed
    // after them.
    platform::Engine engine;
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    platform::CameraBrain& brain = cameraObject.AddComponent<platform::CameraBrain>();
    platform::Scope gameScene{engine, "GameScene"};
    platform::GameObject& player = engine.CreateObject("Player");
    platform::GameObject& aim = engine.CreateObject("AimPoint");
    CamerasController* controller = nullptr;
};

struct StepSizeCase {
    std::string name;
    int width;
    int height;
    float distance;
    // Without the authored extra (the curve is 1 + distance / 10 here).
    float expectedWithoutExtra;
};

class StepSizeTest : public CamerasControllerTest, public ::testing::WithParamInterface<StepSizeCase> {};

TEST_P(StepSizeTest, TheStepLengthFitsTheScreen) {
    const StepSizeCase& c = GetParam();
    engine.screen().SetSize(c.width, c.height);
    // For 1080x2340 and distance 6 the fit is 6 * 0.4865 / (1080 / 2340) = 6.3245, the curve adds
    // 1.6, and the size is 7.9245.
    const float expected = 1.0f + c.distance / 10.0f + c.expectedWithoutExtra;
    controller->SetPlayer(player.transform());
    controller->ChangeCamSizeForStepLength(c.distance, true);
    EXPECT_FLOAT_EQ(mainVCam().lens.orthographicSize, 5.0f) << "set at the next tween update";
    Seconds(kFrame);
    EXPECT_NEAR(mainVCam().lens.orthographicSize, expected, 1e-3f);
    EXPECT_NEAR(camera.orthographicSize, expected, 1e-3f) << "the rendering camera shows it";

    // The next step animates over 0.7 seconds.
    controller->ChangeCamSizeForStepLength(c.distance + 2.0f, false);
    // The fit grows in proportion to the distance, so the case's value is scaled up: 6.3245 / 6 *
    // 8 = 8.4327, plus 1.8 from the curve, gives 10.2327.
    const float next =
        1.0f + (c.distance + 2.0f) / 10.0f + c.expectedWithoutExtra / c.distance * (c.distance + 2);
    // These 6 frames end inside the 0.7 s, where the size must lie strictly between both ends; the
    // 6 further down reach 0.75 s, past the end.
    Seconds(0.375);
    EXPECT_GT(camera.orthographicSize, expected + 0.01f);
    EXPECT_LT(camera.orthographicSize, next - 0.01f);
    Seconds(0.375);
    EXPECT_NEAR(camera.orthographicSize, next, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, StepSizeTest,
                         ::testing::Values(StepSizeCase{"Phone1080x2340Distance6", 1080, 2340, 6.0f, 6.3245f},
                                           StepSizeCase{"ReferenceShapeDistance8", 4865, 10000, 8.0f, 8.0f},
                                           StepSizeCase{"WiderScreenSmaller", 1000, 1000, 8.0f,
                                                        8.0f * 0.4865f}),
                         [](const ::testing::TestParamInfo<StepSizeCase>& info) { return info.param.name; });

TEST_F(CamerasControllerTest, TheMainCameraFollowsThePlayer) {
    StartLevel(10.0f);
    player.transform().SetPosition({0, 3, 12});
    // A single frame is enough: the framing puts the moved player back on its screen point without
    // lag.
    Seconds(kFrame);
    const Vector2 shown = OnScreen(player.transform().position());
    EXPECT_NEAR(shown.x, 0.5f, 1e-4f);
    EXPECT_NEAR(shown.y, 0.7f, 1e-4f);
}

TEST_F(CamerasControllerTest, TrackingTakesOverDuringAThrowAndLetsGoAfterAScore) {
    StartLevel(10.0f);
    const float size = mainVCam().lens.orthographicSize;
    // The curve gives 2 and the fit 10.5408, so the zoom starts from 12.5408.
    ASSERT_NEAR(size, 2.0f + 10.0f * 0.4865f / (1080.0f / 2340.0f), 1e-3f);
    const Vector2 aimBefore = OnScreen(aim.transform().position());

    controller->StartTrackingTarget();
    EXPECT_TRUE(controller->trackingRingNow());
    // One above the main camera's 10, which makes the brain choose this camera.
    EXPECT_EQ(trackVCam().priority, 11);
    EXPECT_EQ(trackVCam().follow(), &aim.transform());
    EXPECT_EQ(trackVCam().lookAt(), &aim.transform());
    ExpectNear(trackVCam().transform().position(), mainVCam().transform().position());
    // k = 0.3: the aim point starts where the main camera shows it, 0.045 of the screen to the left.
    const platform::VirtualCameraFraming& framing = *trackVCam().framing();
    // Player and aim point both have x = 0, so aimBefore.x is 0.5 and the expected fraction is
    // 0.455.
    EXPECT_NEAR(framing.screenX, aimBefore.x - 0.045f, 1e-4f);
    EXPECT_NEAR(framing.screenY, aimBefore.y, 1e-4f);

    Seconds(kFrame);
    EXPECT_EQ(brain.liveCamera(), &trackVCam());
    Seconds(1.5 - kFrame);  // half the zoom: the default ease has three quarters done
    // 1 - 0.3 * 0.75 = 0.775 of 12.5408, about 9.719.
    EXPECT_NEAR(trackVCam().lens.orthographicSize, size * (1.0f - 0.3f * 0.75f), 1e-3f);
    Seconds(1.5);
    EXPECT_NEAR(trackVCam().lens.orthographicSize, size * 0.7f, 1e-3f);
    // At 3 s the 0.5 s blend is over, so the rendering camera shows the tracking camera's own
    // size.
    EXPECT_NEAR(camera.orthographicSize, size * 0.7f, 1e-3f);
    const Vector2 aimShown = OnScreen(aim.transform().position());
    EXPECT_NEAR(aimShown.x, aimBefore.x - 0.045f, 1e-4f);
    EXPECT_NEAR(aimShown.y, aimBefore.y, 1e-4f);

    // The ball scores in slow motion: the release waits 0.2 s of real time.
    engine.time().timeScale = 0.1f;
    controller->StopTrackingTarget(false);
    EXPECT_TRUE(controller->startedStopTracking());
    // Three frames, 0.1875 s of real time, leave the release pending; the fourth reaches 0.25 s.
    // Game time has then moved only 0.025 s, so a delay counted in scaled time would still be
    // running.
    Seconds(0.1875);
    EXPECT_EQ(trackVCam().priority, 11);
    // The flight's end while the release is pending is ignored.
    controller->StopTrackingIfNotStoppedBefore(true);
    Seconds(kFrame);
    EXPECT_FALSE(controller->trackingRingNow());
    EXPECT_FALSE(controller->startedStopTracking());
    EXPECT_EQ(trackVCam().priority, 0);
    EXPECT_EQ(trackVCam().follow(), nullptr);
    EXPECT_EQ(trackVCam().lookAt(), nullptr);
    EXPECT_EQ(brain.liveCamera(), &mainVCam());
    engine.time().timeScale = 1.0f;
    Seconds(kBlendSeconds);
    // The zoom changed the tracking camera alone, so the blend back ends at the size from before
    // the throw.
    EXPECT_NEAR(camera.orthographicSize, size, 1e-3f);

    // ... and after it, nothing happens: tracking is off.
    controller->StopTrackingIfNotStoppedBefore(true);
    EXPECT_FALSE(controller->startedStopTracking());
}

TEST_F(CamerasControllerTest, AMissReleasesAtOnceAndStopsTheZoom) {
    StartLevel(10.0f);
    controller->StartTrackingTarget();
    Seconds(1.0);
    // Read before the stop and compared exactly below, so the call itself has to end the zoom: one
    // more tween update would already change the size.
    const float zoomed = trackVCam().lens.orthographicSize;
    controller->StopTrackingIfNotStoppedBefore(true);
    Seconds(kFrame);
    EXPECT_EQ(trackVCam().priority, 0);
    EXPECT_FALSE(controller->trackingRingNow());
    // Runs past the 3 s the whole zoom would have taken.
    Seconds(2.5);
    EXPECT_FLOAT_EQ(trackVCam().lens.orthographicSize, zoomed) << "the zoom was killed";
}

TEST_F(CamerasControllerTest, StoppingBeforeAnyThrowDoesNothing) {
    StartLevel(10.0f);
    // Counted first so that tweens left over from StartLevel do not matter; an equal count
    // afterwards shows that no delayed release was queued.
    const int running = engine.tweens().ActiveCount();
    controller->StopTrackingTarget(false);
    controller->StopTrackingIfNotStoppedBefore(true);
    EXPECT_FALSE(controller->startedStopTracking());
    EXPECT_EQ(engine.tweens().ActiveCount(), running);
}

TEST_F(CamerasControllerTest, TheFinishFramesTheWinner) {
    StartLevel(10.0f);
    // With the player facing backwards, an offset in its own axes flips in world x: (-0.75, 2, 0)
    // becomes (0.75, 2, 0), and from the player's y = 2 the framed point is (0.75, 4, 0).
    player.transform().SetEulerAngles({0, 180, 0});
    controller->ToFinishSetup();
    Seconds(1.0);
    const platform::VirtualCameraFraming& framing = *mainVCam().framing();
    EXPECT_FLOAT_EQ(framing.screenX, 0.5f);
    EXPECT_FLOAT_EQ(framing.screenY, 0.469f);
    ExpectNear(framing.trackedObjectOffset, {-0.75f, 2, 0});
    // Compared as the angle between two rotations, since one orientation has several Euler forms,
    // such as yaw -135 and 225.
    EXPECT_LT(TurnDegrees(mainVCam().transform().localRotation(), platform::math::Euler({15, -135, 0})),
              0.1f);
    EXPECT_GT(camera.orthographicSize, 4.01f) << "the size takes 2 seconds";
    Seconds(1.0);
    EXPECT_NEAR(camera.orthographicSize, 4.0f, 1e-4f);
    const Vector2 shown = OnScreen(framing.FramedPoint(player.transform()));
    EXPECT_NEAR(shown.x, 0.5f, 1e-4f);
    EXPECT_NEAR(shown.y, 0.469f, 1e-4f);
    ExpectNear(framing.FramedPoint(player.transform()), {0.75f, 4, 0});
}

}  // namespace
}  // namespace VALMOR::LevelServices
