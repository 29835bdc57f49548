/*
 * Sets a line's points and colours through its public calls and checks what it then reports. The
 * position count alone decides how many points are kept: setting points fills the existing slots
 * from the front and neither adds nor drops one, so the count has to be set first. The gradient is
 * held by value and does not follow later edits to the one passed in.
 */
#include "platform/render/LineRenderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/ExpectNear.h"

namespace platform {
namespace {

using testing::ExpectNear;

class LineRendererTest : public ::testing::Test {
protected:
    // Must stay above the reference below: members initialise in declaration order, and the line
    // is created from the engine.
    Engine engine;
    LineRenderer& line = engine.CreateObject("Line").AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, PositionsAreCopiedUpToTheCount) {
    EXPECT_EQ(line.positionCount(), 0u);
    const std::vector<Vector3> points = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};

    line.SetPositionCount(2);
    line.SetPositions(points);
    ASSERT_EQ(line.positions().size(), 2u) << "the count is not changed by the points";
    ExpectNear(line.GetPosition(1), {3, 4, 5});

    line.SetPositionCount(4);
    line.SetPositions(points);
    ASSERT_EQ(line.positionCount(), 4u);
    ExpectNear(line.GetPosition(2), {6, 7, 8});
    ExpectNear(line.GetPosition(3), {0, 0, 0});  // a new position starts at the origin

    line.SetPosition(3, {9, 9, 9});
    line.SetPositionCount(1);
    ASSERT_EQ(line.positionCount(), 1u);
    ExpectNear(line.GetPosition(0), {0, 1, 2});  // shrinking keeps the first
}

TEST_F(LineRendererTest, RefillingWithTheSameOrFewerPointsKeepsTheBuffer) {
    std::vector<Vector3> points(15, Vector3{1, 2, 3});
    line.SetPositionCount(points.size());
    line.SetPositions(points);
    const Vector3* storage = line.positions().data();
    // The 0 is the hard step: emptying the line must not give up its memory, or growing to 15
    // again could land at another address. That pass skips the checks because an empty list has no
    // last element to read.
    for (std::size_t count : {15u, 15u, 4u, 0u, 15u}) {
        points.assign(count, Vector3{static_cast<float>(count), 0, 0});
        line.SetPositionCount(count);
        line.SetPositions(points);
        ASSERT_EQ(line.positionCount(), count);
        if (count > 0) {
            EXPECT_EQ(line.positions().data(), storage) << count;
            ExpectNear(line.positions().back(), {static_cast<float>(count), 0, 0});
        }
    }
}

TEST_F(LineRendererTest, HoldsTheGradientItIsGiven) {
    EXPECT_EQ(line.colorGradient().Evaluate(0.5f), Color::White()) << "opaque white until authored";
    Gradient gradient;
    const std::vector<Gradient::ColorKey> colors = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
    const std::vector<Gradient::AlphaKey> alphas = {{0.5f, 0}};
    gradient.SetKeys(colors, alphas);
    line.SetColorGradient(gradient);
    gradient.SetKeys({}, {});  // the line keeps its own copy

    EXPECT_EQ(line.colorGradient().Evaluate(0.0f), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(line.colorGradient().Evaluate(1.0f), (Color{0, 0, 1, 0.5f}));
}

}  // namespace
}  // namespace platform
