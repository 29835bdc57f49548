#include "platform/render/ClothNetLines.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Cloth.h"
#include "platform/physics/PhysicsProbe.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"

namespace platform {
namespace {

using test::Steps;

// A net of 4 rings and 6 columns under a rim at 3 m, drawn by its lines.
class ClothNetLinesTest : public ::testing::Test {
protected:
    ClothNetLinesTest() {
        rim.transform().SetPosition({0, 3, 0});
        net.SetLayout({.rimRadius = 0.25f, .bottomRadius = 0.15f, .length = 0.4f, .rings = 4, .segments = 6});
        lines.cloth = net;
        for (int s = 0; s < 6; ++s) lines.strands.push_back(Line());
        for (int r = 1; r < 4; ++r) lines.loops.push_back(Line());
    }

    Ref<LineRenderer> Line() {
        return engine.CreateObject("cord", &rim.transform()).AddComponent<LineRenderer>();
    }

    std::vector<Vector3> Drawn() const {
        std::vector<Vector3> points;
        for (const auto& cords : {&lines.strands, &lines.loops}) {
            for (const Ref<LineRenderer>& line : *cords)
                points.insert(points.end(), line->positions().begin(), line->positions().end());
        }
        return points;
    }

    // Each line's points against the cloth's, between its last two steps as the frame is.
    void ExpectDrawnFromTheCloth() const {
        const float between = engine.time().fixedStepFraction;
        const auto at = [this, between](int ring, int segment) {
            if (ring == 0) return net.RestPoint(0, segment);
            const auto i = static_cast<std::size_t>(ring * 6 + segment);
            return glm::mix(net.previousParticles()[i], net.particles()[i], between);
        };
        for (int s = 0; s < 6; ++s) {
            const LineRenderer& strand = *lines.strands[static_cast<std::size_t>(s)];
            ASSERT_EQ(strand.positionCount(), 4u);
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(strand.GetPosition(static_cast<std::size_t>(r)), at(r, s)) << s << r;
        }
        for (int r = 1; r < 4; ++r) {
            const LineRenderer& loop = *lines.loops[static_cast<std::size_t>(r - 1)];
            ASSERT_EQ(loop.positionCount(), 7u);
            for (int s = 0; s <= 6; ++s)
                EXPECT_EQ(loop.GetPosition(static_cast<std::size_t>(s)), at(r, s % 6)) << r << s;
        }
    }

    Engine engine;
    GameObject& rim = engine.CreateObject("rim");
    Cloth& net = rim.AddComponent<Cloth>();
    ClothNetLines& lines = rim.AddComponent<ClothNetLines>();
};

// Frames of 1/60 s between steps of 1/50 s: the lines sit between steps, and a ball pushing through
// swings them.
TEST_F(ClothNetLinesTest, TheLinesFollowTheNetAsABallPushesThrough) {
    for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60.0);
    const std::vector<Vector3> hanging = Drawn();

    GameObject& ball = engine.CreateObject("ball");
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(0.12f);
    net.SetSphereColliders({{&sphere, {}}});
    float swing = 0.0f;
    int awake = 0;
    for (int i = 0; i < 30; ++i) {
        ball.transform().SetPosition({0.06f, 3.2f - 0.03f * static_cast<float>(i), 0});
        engine.Frame(1.0 / 60.0);
        if (net.asleep()) continue;  // the step that wakes it may come in the next frame
        ++awake;
        ExpectDrawnFromTheCloth();
        const std::vector<Vector3> now = Drawn();
        for (std::size_t k = 0; k < now.size(); ++k)
            swing = std::max(swing, glm::length(now[k] - hanging[k]));
    }
    EXPECT_GE(awake, 28);
    EXPECT_GT(swing, 0.03f);
}

TEST_F(ClothNetLinesTest, ASleepingNetKeepsItsLinesAndAMovedRimRedrawsThem) {
    while (!net.asleep()) Steps(engine, 1);
    engine.Frame(1.0 / 60.0);
    const std::vector<Vector3> asleep = Drawn();
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Drawn(), asleep);

    rim.transform().SetPosition({0.5f, 3, 0});
    engine.Frame(1.0 / 60.0);
    ExpectDrawnFromTheCloth();
    EXPECT_NEAR(lines.strands[0]->GetPosition(0).x - asleep[0].x, 0.5f, 1e-5f) << "the top rides on the rim";
}

// A stand still to come into play carries its net with the cloth off: the net hangs at rest under
// the rim wherever the rim goes, not where the cloth was left.
TEST_F(ClothNetLinesTest, ANetWhoseClothIsOffHangsAtRestUnderTheRim) {
    net.SetEnabled(false);
    engine.Frame(1.0 / 60.0);
    rim.transform().SetPosition({0, 8, 0});
    engine.Frame(1.0 / 60.0);
    for (int s = 0; s < 6; ++s) {
        const LineRenderer& strand = *lines.strands[static_cast<std::size_t>(s)];
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(strand.GetPosition(static_cast<std::size_t>(r)), net.RestPoint(r, s)) << s << r;
        }
    }
    EXPECT_NEAR(lines.loops.back()->GetPosition(0).y, 8.0f - 0.4f, 1e-5f);
}

}  // namespace
}  // namespace platform
