#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/screen/Screen.h"
#include "support/ExpectNear.h"

namespace platform {
namespace {

using testing::ExpectNear;

// A power of two: blend times are whole numbers of frames without rounding.
constexpr double kFrame = 0.125;

float TurnDegrees(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.screen().SetSize(1000, 2000);
        camera.orthographic = true;
        brain.defaultBlend = {.time = 1.0f, .ease = Ease::Linear};
    }
    VirtualCamera& MakeVCam(const char* name, int priority, Vector3 position, Vector3 euler = {0, 0, 0},
                            float size = 5.0f) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& vcam = object.AddComponent<VirtualCamera>();
        vcam.priority = priority;
        vcam.lens.orthographicSize = size;
        return vcam;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    Vector3 CameraPosition() const { return camera.transform().position(); }

    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, WithoutVirtualCamerasTheCameraIsLeftAlone) {
    cameraObject.transform().SetPosition({1, 2, 3});
    camera.orthographicSize = 7.0f;
    Frames(2);
    ExpectNear(CameraPosition(), {1, 2, 3});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.0f);
    EXPECT_EQ(brain.liveCamera(), nullptr);
}

TEST_F(CameraBrainTest, GoesLiveWithTheHighestPriorityAndTheLatestEnabledAmongEquals) {
    VirtualCamera& low = MakeVCam("low", 5, {0, 0, 0}, {0, 0, 0}, 3.0f);
    VirtualCamera& high = MakeVCam("high", 10, {0, 5, 0}, {30, 0, 0}, 8.0f);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &high);
    EXPECT_FALSE(brain.IsBlending()) << "the first camera cuts in";
    ExpectNear(CameraPosition(), {0, 5, 0});
    EXPECT_LT(TurnDegrees(camera.transform().rotation(), math::Euler({30, 0, 0})), 0.1f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 8.0f);

    // A tie: the one enabled later wins, and re-enabling the older one makes it the later one.
    VirtualCamera& tie = MakeVCam("tie", 10, {9, 9, 9});
    brain.defaultBlend.time = 0.0f;
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &tie);
    high.SetEnabled(false);
    high.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &high);

    // Priority is read every frame; a disabled camera does not compete.
    low.priority = 11;
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &low);
    low.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &high);
    engine.Destroy(high.gameObject());
    Frames(2);
    EXPECT_EQ(brain.liveCamera(), &tie);
    EXPECT_EQ(engine.virtualCameras().count(), 1);
}

TEST_F(CameraBrainTest, BlendsPoseAndSizeFromTheOutgoingCamera) {
    VirtualCamera& from = MakeVCam("from", 10, {0, 0, -10}, {0, 0, 0}, 4.0f);
    Frames(1);
    VirtualCamera& to = MakeVCam("to", 11, {8, 4, -10}, {0, 90, 0}, 10.0f);
    Frames(1);  // the switch: the first blended frame still shows the outgoing camera
    EXPECT_TRUE(brain.IsBlending());
    ExpectNear(CameraPosition(), {0, 0, -10});
    Frames(4);
    ExpectNear(CameraPosition(), {4, 2, -10});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.0f);
    EXPECT_NEAR(TurnDegrees(camera.transform().rotation(), math::Identity()), 45.0f, 1e-2f);

    // The outgoing camera is still placed while it is blended from: its moves show.
    from.transform().SetPosition({0, 8, -10});
    Frames(2);  // 0.75 of the way
    ExpectNear(CameraPosition(), {6, 5, -10});
    Frames(2);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(CameraPosition(), {8, 4, -10});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 10.0f);
    EXPECT_LT(TurnDegrees(camera.transform().rotation(), to.transform().rotation()), 0.1f);
}

TEST_F(CameraBrainTest, TheBlendIsEasedAndTimedAsSet) {
    brain.defaultBlend = {.time = 2.0f, .ease = Ease::InQuad};
    MakeVCam("from", 10, {0, 0, 0}, {0, 0, 0}, 2.0f);
    Frames(1);
    MakeVCam("to", 11, {8, 0, 0}, {0, 0, 0}, 6.0f);
    Frames(1 + 8);  // half the time: InQuad has a quarter of the way done
    ExpectNear(CameraPosition(), {2, 0, 0});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 3.0f);
    Frames(8);
    ExpectNear(CameraPosition(), {8, 0, 0});

    // Slow motion stretches a blend unless the brain ignores the time scale.
    MakeVCam("again", 12, {0, 0, 0});
    engine.time().timeScale = 0.5f;
    Frames(1 + 8);
    ExpectNear(CameraPosition(), {7.5f, 0, 0}, 1e-3f);  // a quarter of the time: 1/16 of the way
    brain.ignoreTimeScale = true;
    Frames(8);  // 1.5 s of 2: 9/16 of the way
    ExpectNear(CameraPosition(), {3.5f, 0, 0}, 1e-3f);
}

TEST_F(CameraBrainTest, AChangeMidBlendStartsFromThePoseShown) {
    VirtualCamera& a = MakeVCam("a", 10, {0, 0, 0}, {0, 0, 0}, 2.0f);
    Frames(1);
    VirtualCamera& b = MakeVCam("b", 11, {8, 0, 0}, {0, 0, 0}, 10.0f);
    Frames(1 + 4);
    ExpectNear(CameraPosition(), {4, 0, 0});
    b.priority = 0;  // back to a, from the middle, over a whole blend time
    Frames(1);
    EXPECT_EQ(brain.liveCamera(), &a);
    ExpectNear(CameraPosition(), {4, 0, 0});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.0f);
    Frames(4);
    ExpectNear(CameraPosition(), {2, 0, 0});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.0f);
    Frames(4);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
}

TEST_F(CameraBrainTest, CutsAfterTheLiveCameraWasDestroyed) {
    VirtualCamera& gone = MakeVCam("gone", 10, {0, 0, 0});
    Frames(1);
    engine.Destroy(gone.gameObject());
    Frames(1);
    MakeVCam("next level", 10, {5, 5, 5}, {0, 0, 0}, 9.0f);
    Frames(1);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(CameraPosition(), {5, 5, 5});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9.0f);
}

// Moves its object in Update, as gameplay moves what the cameras follow.
class Mover final : public Component {
public:
    Vector3 step{0.0f};

protected:
    void Update() override { transform().SetPosition(transform().position() + step); }
};

TEST_F(CameraBrainTest, LookAtFacesTheTargetWhereGameplayLeftItThisFrame) {
    VirtualCamera& vcam = MakeVCam("vcam", 10, {0, 0, 0});
    GameObject& target = engine.CreateObject("target");
    target.transform().SetPosition({0, 0, 10});
    target.AddComponent<Mover>().step = {1, 0, 0};
    vcam.SetLookAt(&target.transform());
    Frames(10);
    const Vector3 forward = camera.transform().forward();
    ExpectNear(forward, glm::normalize(Vector3(10, 0, 10)));

    // A destroyed target is let go: the camera keeps its last rotation.
    engine.Destroy(target);
    Frames(2);
    EXPECT_EQ(vcam.lookAt(), nullptr);
    ExpectNear(camera.transform().forward(), forward);
}

}  // namespace
}  // namespace platform
