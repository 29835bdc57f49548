/*
 * Exercises the line that previews a throw: its visibility, its points and its opacity. Points
 * come either ready-made through ForceSetPoints or from RecalculatePoints, which steps a flight
 * through time until it falls below a limit or the buffer is full. Both write to the line renderer
 * the fixture attaches, and the tests read the outcome back from it.
 */
#include "game/LevelServices/TrajectoryRenderer.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneGraph.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::Gradient;
using platform::Vector3;
using platform::testing::ExpectNear;

const std::vector<Gradient::ColorKey> kAuthoredColors = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}};
// Pairs of opacity and position along the line. The three opacities differ, so a fade that wrote
// one value to all keys would fail.
const std::vector<Gradient::AlphaKey> kAuthoredAlphas = {{1, 0}, {0.6f, 0.5f}, {0.2f, 1}};

class TrajectoryRendererTest : public ::testing::Test {
protected:
    TrajectoryRendererTest() {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        platform::GameObject& player = engine.CreateObject("Player");
        line = &player.AddComponent<platform::LineRenderer>();
        // The gradient is in place before the trajectory component is added, so the opacities it
        // finds on the line are the authored ones.
        Gradient authored;
        authored.SetKeys(kAuthoredColors, kAuthoredAlphas);
        line->SetColorGradient(authored);
        trajectory = &player.AddComponent<TrajectoryRenderer>();
        trajectory->lineRenderer1 = *line;
    }

    // Where a launch is after t seconds under the world's gravity.
    Vector3 Flight(const Vector3& origin, const Vector3& velocity, float t) {
        return origin + velocity * t + 0.5f * engine.physics().gravity() * t * t;
    }

    void ExpectFadedBy(float factor) {
        const auto alphas = line->colorGradient().alphaKeys();
        // A fatal failure leaves only this helper, not the test that called it. Here it keeps the
        // loop from indexing past the authored keys.
        ASSERT_EQ(alphas.size(), kAuthoredAlphas.size());
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            EXPECT_FLOAT_EQ(alphas[i].alpha, kAuthoredAlphas[i].alpha * factor) << "key " << i;
            EXPECT_EQ(alphas[i].position, kAuthoredAlphas[i].position) << "key " << i;
        }
        EXPECT_EQ(std::vector<Gradient::ColorKey>(line->colorGradient().colorKeys().begin(),
                                                  line->colorGradient().colorKeys().end()),
                  kAuthoredColors)
            << "colours never change";
    }

    platform::Engine engine;
    platform::LineRenderer* line = nullptr;
    TrajectoryRenderer* trajectory = nullptr;
};

TEST_F(TrajectoryRendererTest, ShowsAndHidesTheLine) {
    trajectory->Show(false);
    EXPECT_FALSE(line->enabled());
    // A second identical call must leave the line hidden, as Show sets a state and does not toggle
    // it.
    trajectory->Show(false);
    EXPECT_FALSE(line->enabled());
    trajectory->Show(true);
    EXPECT_TRUE(line->enabled());
}

TEST_F(TrajectoryRendererTest, TheLineBecomesExactlyTheGivenPoints) {
    // The count shrinks, reaches zero and grows again, so points left from a longer line would be
    // noticed.
    for (const std::size_t count : {15u, 3u, 0u, 15u}) {
        SCOPED_TRACE(std::to_string(count) + " points");
        std::vector<Vector3> points;
        for (std::size_t i = 0; i < count; ++i) points.push_back({0, 1.0f + 0.1f * i, 0.5f * i});
        trajectory->ForceSetPoints(points);
        ASSERT_EQ(line->positionCount(), count);
        for (std::size_t i = 0; i < count; ++i) ExpectNear(line->GetPosition(i), points[i]);
    }
}

TEST_F(TrajectoryRendererTest, FadesScaleTheAuthoredOpacitiesWithoutCompounding) {
    struct Step {
        float val;
        float expected;  // factor over the authored alphas after the call
    };
    // The second 0.5 would give 0.25 if fades were multiplied together, and 0.8 after 0 would stay
    // at 0.
    const Step steps[] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.25f},
                          {1.0f, 1.0f}, {0.0f, 0.0f}, {0.8f, 0.8f}};
    for (const Step& step : steps) {
        SCOPED_TRACE("SetAlpha(" + std::to_string(step.val) + ")");
        trajectory->SetAlpha(step.val);
        ExpectFadedBy(step.expected);
    }
    trajectory->SetAlpha(1.0f);
    // Halfway between the keys 1 at 0 and 0.6 at 0.5 the opacity is 0.8.
    EXPECT_FLOAT_EQ(line->colorGradient().Evaluate(0.25f).a, 0.8f) << "as authored";
}

TEST_F(TrajectoryRendererTest, SteppedPreviewFallsToTheFirstPointBelowTheLimit) {
    const Vector3 origin{0, 1, 0};
    trajectory->RecalculatePoints(origin, {0, 0, 0}, false);
    // The height is 1 - 4.905 t^2, so -0.766 at 0.60 s and -1.072 at 0.65 s. The point that
    // crosses the limit is kept, and steps 0 to 13 make 14 points.
    ASSERT_EQ(line->positionCount(), 14u);
    for (std::size_t j = 0; j < 14; ++j)
        ExpectNear(line->GetPosition(j), Flight(origin, {0, 0, 0}, 0.05f * j));
    EXPECT_NEAR(line->GetPosition(13).y, -1.0724f, 1e-3f) << "t = 0.65 s is the first below -1";
    EXPECT_GT(line->GetPosition(12).y, -1.0f);
}

TEST_F(TrajectoryRendererTest, SteppedPreviewFollowsTheWorldGravity) {
    // The x and z parts show that the whole gravity vector is applied, not just the fall.
    engine.physics().SetGravity({1, -4, 0.5f});
    const Vector3 origin{0.5f, 2, -1};
    const Vector3 velocity{0, 3, 5};
    trajectory->RecalculatePoints(origin, velocity, false);

    // 2 + 3t - 2t^2 < -1 first at t = 2.2 s, the 45th point.
    ASSERT_EQ(line->positionCount(), 45u);
    // At 2.15 s the height is still -0.795 and at 2.2 s it is -1.08; index 44 times 0.05 s is 2.2
    // s.
    for (std::size_t j = 0; j < line->positionCount(); ++j) {
        SCOPED_TRACE("point " + std::to_string(j));
        ExpectNear(line->GetPosition(j), Flight(origin, velocity, 0.05f * j), 1e-3f);
    }
}

TEST_F(TrajectoryRendererTest, SteppedPreviewFillsItsCapacityWhenTheFlightStaysHigh) {
    // With 0.01 s steps, 100 points reach only 0.99 s, when the launch is still about 15 m up, so
    // the capacity ends the preview and not the height limit.
    trajectory->simulationTimeStep = 0.01f;
    trajectory->RecalculatePoints({0, 0, 0}, {0, 20, 2}, false);
    ASSERT_EQ(line->positionCount(), 100u);
    ExpectNear(line->GetPosition(99), Flight({0, 0, 0}, {0, 20, 2}, 0.99f), 1e-3f);

    // A changed capacity is taken up only when the buffer is reset.
    trajectory->maxSimPoints = 20;
    // The last argument asks for the reset: with false the buffer keeps its 100 places, with true
    // it takes the new 20.
    trajectory->RecalculatePoints({0, 0, 0}, {0, 20, 2}, false);
    EXPECT_EQ(line->positionCount(), 100u);
    trajectory->RecalculatePoints({0, 0, 0}, {0, 20, 2}, true);
    EXPECT_EQ(line->positionCount(), 20u);
    // A negative capacity counts as zero and leaves an empty line.
    trajectory->maxSimPoints = -5;
    trajectory->RecalculatePoints({0, 0, 0}, {0, 20, 2}, true);
    EXPECT_EQ(line->positionCount(), 0u);
}

}  // namespace
}  // namespace VALMOR::LevelServices
