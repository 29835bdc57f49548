/*
 * Pins down the conventions of the maths helpers: Euler angles in degrees with forward along +z,
 * colours as bytes or floats, and vector helpers that return a changed copy.
 */
#include <gtest/gtest.h>

#include "game/Extensions/VectorExtensions.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "support/ExpectNear.h"

namespace platform {
namespace {

using testing::ExpectNear;

TEST(EulerTest, RotatesForwardInTheLeftHandedConvention) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    const float h = 0.70710678f;
    for (const Case& c : {
             Case{{0, 45, 0}, {h, 0, h}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, -90, 0}, {-1, 0, 0}},
             Case{{90, 0, 0}, {0, -1, 0}},  // pitching down
             Case{{0, 0, 90}, {0, 0, 1}},   // roll leaves forward alone
         }) {
        ExpectNear(math::Euler(c.euler) * math::kForward, c.forward);
    }
    // Roll is applied before yaw: the roll turns up to -x, then the yaw turns -x to +z.
    ExpectNear(math::Euler({0, 90, 90}) * math::kUp, {0, 0, 1});
}

TEST(EulerTest, AnglesRoundTrip) {
    // No pitch here is at 90, where yaw and roll turn about the same axis and the angles could not
    // be recovered uniquely.
    for (const Vector3& e :
         {Vector3{10, 20, 30}, Vector3{350, 45, 5}, Vector3{0, 270, 0}, Vector3{80, 10, 200}}) {
        const Vector3 back = math::EulerAngles(math::Euler(e));
        const Quaternion a = math::Euler(e);
        const Quaternion b = math::Euler(back);
        // A quaternion and its negation are the same rotation, so a dot product of -1 counts as a
        // match too.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
        ExpectNear(back, e, 1e-2f);
    }
}

TEST(MathTest, LookRotationFacesTheDirection) {
    ExpectNear(math::LookRotation({1, 0, 1}) * math::kForward, {0.70710678f, 0, 0.70710678f});
    ExpectNear(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
    // A zero vector has no direction to face and cannot be normalised; identity is the expected
    // answer.
    EXPECT_EQ(math::LookRotation({0, 0, 0}), math::Identity());
}

TEST(ColorTest, BytesDivideBy255AndRoundTrip) {
    const Color c = Color32{255, 0, 51, 128}.ToColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(Color32::FromColor(c), (Color32{255, 0, 51, 128}));
    // Channels out of range clamp, 2.0 to 255 and -1.0 to 0, and the product is rounded, not cut:
    // 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(Color32::FromColor({2.0f, -1.0f, 0.5f, 1.0f}), (Color32{255, 0, 128, 255}));
}

TEST(VectorExtensionsTest, ReplaceOneComponent) {
    using namespace VALMOR::Extensions;
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(WithX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(WithY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(WithZ(v, 9), (Vector3{1, 2, 9}));
}

}  // namespace
}  // namespace platform
