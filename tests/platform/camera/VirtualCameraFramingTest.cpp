/*
 * Places a virtual camera so that a point on its followed target lands at a chosen spot of the
 * screen. The fixture wires a target, a virtual camera with its framing in a child object, and a
 * real camera driven by a CameraBrain; settings go to the virtual side, and a frame must run
 * before the result shows on the real camera. The tests then project the framed point back to the
 * screen or read positions directly.
 */
#include "platform/camera/VirtualCameraFraming.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/screen/Screen.h"
#include "support/ExpectNear.h"

namespace platform {
namespace {

using testing::ExpectNear;

// An eighth of a second is exact in binary, so eight frames add up to one second without rounding.
constexpr double kFrame = 0.125;
constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// One row of the parameterized test. The offset is given in the target's own axes, so targetEuler
// changes where the framed point lies in the world, while cameraEuler changes the direction it is
// seen from.
struct FramingCase {
    std::string name;
    float screenX;
    float screenY;
    Vector3 offset;
    Vector3 cameraEuler;
    Vector3 targetEuler;
    float size;
};

class VirtualCameraFramingTest : public ::testing::Test {
protected:
    // Leaves damping at its default and both objects unrotated; tests change what they need before
    // running a frame.
    void SetUp() override {
        engine.screen().SetSize(kWidth, kHeight);
        camera.orthographic = true;
        target.transform().SetPosition({2, 1, 30});
        framing.cameraDistance = 15.0f;
        vcam.SetFollow(&target.transform());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Where the framed point is on the rendered screen, as fractions: x from the left, y from the top.
    Vector2 FramedOnScreen() const {
        // Goes through the rendering camera and not the virtual one, so the brain's hand-over is
        // covered as well. Pixel y counts from the bottom, hence the flip: pixel 1872 of 2340 is
        // 0.8 up, or 0.2 from the top.
        const Vector3 pixels = camera.WorldToScreenPoint(framing.FramedPoint(target.transform()));
        return {pixels.x / kWidth, 1.0f - pixels.y / kHeight};
    }

    // Declared first because the references below are initialized from it in order; it is also
    // destroyed last.
    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
    GameObject& target = engine.CreateObject("target");
    GameObject& vcamObject = engine.CreateObject("vcam");
    VirtualCamera& vcam = vcamObject.AddComponent<VirtualCamera>();
    // In a child, where the virtual camera finds it.
    VirtualCameraFraming& framing =
        engine.CreateObject("body", &vcamObject.transform()).AddComponent<VirtualCameraFraming>();
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class FramingCaseTest : public VirtualCameraFramingTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingCaseTest, PutsTheOffsetTargetAtTheScreenPoint) {
    const FramingCase& c = GetParam();
    framing.screenX = c.screenX;
    framing.screenY = c.screenY;
    framing.trackedObjectOffset = c.offset;
    vcamObject.transform().SetEulerAngles(c.cameraEuler);
    target.transform().SetEulerAngles(c.targetEuler);
    vcam.lens.orthographicSize = c.size;
    Frames(1);
    const Vector2 onScreen = FramedOnScreen();
    EXPECT_NEAR(onScreen.x, c.screenX, 1e-4f);
    EXPECT_NEAR(onScreen.y, c.screenY, 1e-4f);
    // The z of a screen point is its depth, which must equal the cameraDistance from SetUp
    // wherever on the screen the point sits.
    EXPECT_NEAR(camera.WorldToScreenPoint(framing.FramedPoint(target.transform())).z, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);

    // It follows: the target moves, the framed point stays on its screen point.
    target.transform().SetPosition({-4, 7, 12});
    // One frame has to be enough here, as this test sets no damping.
    Frames(1);
    EXPECT_NEAR(FramedOnScreen().x, c.screenX, 1e-4f);
    EXPECT_NEAR(FramedOnScreen().y, c.screenY, 1e-4f);
}

// The last case turns camera and target together, so an offset applied in world or camera axes
// would miss its screen point.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramingCaseTest,
    ::testing::Values(
        FramingCase{"Centre", 0.5f, 0.5f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f},
        FramingCase{"LeftOfCentreNearTheTop", 0.3f, 0.2f, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 8.0f},
        FramingCase{"OffsetAboveTheTarget", 0.5f, 0.469f, {-0.75f, 2, 0}, {15, 0, 0}, {0, 0, 0}, 4.0f},
        FramingCase{
            "OffsetInTheTurnedTargetsAxes", 0.7f, 0.8f, {-0.75f, 2, 1}, {15, -135, 0}, {0, 90, 0}, 6.0f}),
    [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

TEST_F(VirtualCameraFramingTest, TheOffsetTurnsWithTheTarget) {
    framing.trackedObjectOffset = {1, 2, 0};
    // From {2, 1, 30}, the offset's x of 1 becomes -1 in z and its y of 2 stays upright, giving
    // {2, 3, 29}. FramedPoint works this out directly, so no frame is run.
    target.transform().SetEulerAngles({0, 90, 0});  // its +x is world -z
    ExpectNear(framing.FramedPoint(target.transform()), {2, 3, 29});
}

TEST_F(VirtualCameraFramingTest, DampingCoversAllButOnePercentInItsTime) {
    Frames(1);  // placed at once
    // Set after the first frame so that `start` is a settled position. What remains of the way
    // after t seconds is 0.01^(t / damping): after 1 s that is 0.01 of 10 units in x and 0.1 of
    // them in z.
    framing.damping = {1.0f, 0.0f, 2.0f};
    const Vector3 start = vcamObject.transform().position();
    // The camera is not rotated, so its damping axes match the world's and each can be read off by
    // itself.
    target.transform().SetPosition(target.transform().position() + Vector3(10, 10, 10));
    Frames(8);  // one second
    const Vector3 moved = vcamObject.transform().position() - start;
    EXPECT_NEAR(moved.x, 9.9f, 1e-3f) << "1 s damping: 99% after 1 s";
    EXPECT_NEAR(moved.y, 10.0f, 1e-4f) << "no damping: at once";
    EXPECT_NEAR(moved.z, 9.0f, 1e-3f) << "2 s damping: 90% after 1 s";
}

TEST_F(VirtualCameraFramingTest, WithoutAFollowTargetTheCameraStaysPut) {
    vcamObject.transform().SetPosition({3, 3, 3});
    vcam.SetFollow(nullptr);
    Frames(1);
    ExpectNear(cameraObject.transform().position(), {3, 3, 3});
    // Following again before the target is destroyed makes the null below the result of the
    // destruction, not of the earlier SetFollow(nullptr).
    vcam.SetFollow(&target.transform());
    engine.Destroy(target);
    Frames(2);
    EXPECT_EQ(vcam.follow(), nullptr);
}

}  // namespace
}  // namespace platform
