#include "platform/render/Camera.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/screen/Screen.h"

namespace platform {
namespace {

void ExpectPoint(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine.screen().SetSize(1000, 2000); }

    Engine engine;
    GameObject& object = engine.CreateObject("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
};

TEST_F(CameraTest, PixelSizeIsTheScreen) {
    EXPECT_EQ(camera.pixelWidth(), 1000);
    EXPECT_EQ(camera.pixelHeight(), 2000);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
}

TEST_F(CameraTest, OrthographicWorldToScreen) {
    camera.orthographic = true;
    camera.orthographicSize = 4.0f;  // 8 m high, 4 m wide
    object.transform().SetPosition({1, 2, -10});
    ExpectPoint(camera.WorldToScreenPoint({1, 2, 0}), {500, 1000, 10}, "straight ahead: the centre");
    ExpectPoint(camera.WorldToScreenPoint({3, 6, 5}), {1000, 2000, 15}, "top-right corner");
    ExpectPoint(camera.WorldToScreenPoint({-1, -2, -11}), {0, 0, -1}, "behind: still mapped, z < 0");

    // Yawed +90: the camera looks along +x, and world -z is on its right.
    object.transform().SetEulerAngles({0, 90, 0});
    ExpectPoint(camera.WorldToScreenPoint({6, 2, -12}), {1000, 1000, 5}, "yawed");
}

TEST_F(CameraTest, PerspectiveWorldToScreen) {
    camera.fieldOfView = 90.0f;  // at distance d the screen is 2d high and d wide
    ExpectPoint(camera.WorldToScreenPoint({0, 0, 7}), {500, 1000, 7}, "centre");
    ExpectPoint(camera.WorldToScreenPoint({0, 3, 3}), {500, 2000, 3}, "top edge at 45 degrees");
    ExpectPoint(camera.WorldToScreenPoint({-2, -4, 4}), {0, 0, 4}, "bottom-left corner");

    object.transform().SetEulerAngles({-45, 0, 0});  // pitched up: +z ahead now lies at the bottom
    ExpectPoint(camera.WorldToScreenPoint({0, 0, 5}), {500, 0, 5 * 0.70710678f}, "pitched");
}

}  // namespace
}  // namespace platform
