#include "app/StepForecast.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/TemplateNames.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Obstacles/Motion/JumpPose.h"
#include "game/Obstacles/Obstacle.h"
#include "game/StandSystems/Hoop.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/di/Template.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"

namespace app {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kBallRadius = 0.12f;
constexpr float kEnough = 1.0f;

// A step's pieces built from the game's own templates on a headless engine, watched every frame as
// the bot watches them.
class StepForecastTest : public ::testing::Test {
protected:
    StepForecastTest() { content::RegisterTemplates(library); }

    platform::GameObject& Build(const std::string& name, const Vector3& at) {
        const platform::Template* recipe = library.Find(name);
        EXPECT_NE(recipe, nullptr) << name;
        platform::GameObject* root = nullptr;
        {
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            root = &recipe->Build(engine);
            root->transform().SetPosition(at);
        }
        return *root;
    }
    VALMOR::StandSystems::Stand& BuildStand(const std::string& name, const Vector3& at) {
        stand = Build(name, at).GetComponent<VALMOR::StandSystems::Stand>();
        return *stand;
    }
    VALMOR::Obstacles::Obstacle& BuildObstacle(const std::string& name, const Vector3& at) {
        auto* obstacle = Build(name, at).GetComponent<VALMOR::Obstacles::Obstacle>();
        obstacles.emplace_back(obstacle);
        obstacle->AtShowUp();
        return *obstacle;
    }
    // Frames until `seconds` of game time have passed, the forecast watching each.
    void Play(double seconds) {
        const double end = engine.time().time + seconds;
        while (engine.time().time + 1e-9 < end) {
            engine.Frame(kFrame);
            forecast.Watch(engine.time().time, *stand);
        }
    }
    Vector3 AimPoint() const { return stand->GetTargetTransform().position(); }

    VALMOR::Core::ConfigAssets::ContentLibrary library;
    platform::Engine engine;
    VALMOR::StandSystems::Stand* stand = nullptr;
    std::vector<platform::Ref<VALMOR::Obstacles::Obstacle>> obstacles;
    StepForecast forecast;
};

class StandForecastTest : public StepForecastTest, public ::testing::WithParamInterface<const char*> {};

// The hoop's sweeps, learned by watching a few frames once the stand has come to rest, put the aim
// point where it will be seconds later, also when the clock slows down in between.
TEST_P(StandForecastTest, TheAimPointIsWhereTheHoopWillHaveMovedIt) {
    BuildStand(GetParam(), {0.0f, 0.0f, 10.0f});
    forecast.Watch(engine.time().time, *stand);
    EXPECT_FALSE(forecast.Ready()) << "nothing seen yet";
    Play(0.1);
    EXPECT_TRUE(forecast.Ready());
    // Its step rising into view.
    stand->transform().SetPosition({0.0f, -0.05f, 10.0f});
    Play(kFrame);
    EXPECT_FALSE(forecast.Ready());
    Play(kFrame);
    ASSERT_TRUE(forecast.Ready());
    forecast.Gather(obstacles);
    EXPECT_EQ(forecast.Moves(), std::string(GetParam()) != content::TemplateNames::kStandSimple);
    ExpectNear(forecast.AimPointAt(engine.time().time), AimPoint(), 1e-4f);

    for (const double ahead : {0.7, 2.3}) {
        SCOPED_TRACE(::testing::Message() << ahead << " s ahead");
        forecast.Gather(obstacles);
        const Vector3 foretold = forecast.AimPointAt(engine.time().time + ahead);
        Play(0.4);
        engine.time().timeScale = 0.3f;
        Play(0.2);
        engine.time().timeScale = 1.0f;
        Play(ahead - 0.6);
        ExpectNear(AimPoint(), foretold, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedStands, StandForecastTest,
                         ::testing::Values(content::TemplateNames::kStandSimple,
                                           content::TemplateNames::kStandSimpleUpDown,
                                           content::TemplateNames::kStandSimpleForward),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::erase(name, '_');
                             return name;
                         });

// A sweep that never shows a direction is never learned: the stand is never ready, and a throw made
// anyway (the bot gives up waiting) counts the hoop as standing where it is.
TEST_F(StepForecastTest, AHoopWhoseSweepIsNeverSeenCountsAsStandingStill) {
    BuildStand(content::TemplateNames::kStandSimpleUpDown, {0.0f, 0.0f, 10.0f});
    auto* hoop = stand->gameObject().GetComponentInChildren<VALMOR::StandSystems::Hoop>();
    ASSERT_NE(hoop, nullptr);
    hoop->heightTo = hoop->heightFrom;
    Play(1.0);
    EXPECT_FALSE(forecast.Ready());
    forecast.Gather(obstacles);
    EXPECT_FALSE(forecast.Moves());
    ExpectNear(forecast.AimPointAt(engine.time().time + 1.0), AimPoint(), 1e-5f);
}

struct MovingKind {
    const char* name;
    double ahead;  // seconds foreseen
};

class ObstacleForecastTest : public StepForecastTest, public ::testing::WithParamInterface<MovingKind> {};

// Around a moving obstacle, how near a ball would come to its pieces is foreseen as it then is:
// turned, swung, bobbed and leapt by the motions' own rules, birds on their way and the next ones sent.
TEST_P(ObstacleForecastTest, ABallsClearanceAheadIsWhatThePiecesThenLeave) {
    BuildStand(content::TemplateNames::kStandSimple, {0.0f, 0.0f, 40.0f});
    const Vector3 at{0.0f, 4.0f, 5.0f};
    BuildObstacle(GetParam().name, at);
    // Birds after the first are sent on the row's own beat.
    Play(2.5);
    std::vector<Vector3> probes;
    for (float x = -3.5f; x <= 3.5f; x += 0.25f) {
        for (float y = -2.5f; y <= 3.0f; y += 0.25f) {
            for (float z = -0.75f; z <= 0.75f; z += 0.25f) probes.push_back(at + Vector3(x, y, z));
        }
    }
    forecast.Gather(obstacles);
    ASSERT_TRUE(forecast.Moves());
    const double then = engine.time().time + GetParam().ahead;
    std::vector<float> foretold;
    for (const Vector3& probe : probes)
        foretold.push_back(forecast.ClearanceAt(probe, kBallRadius, then, kEnough));

    Play(GetParam().ahead);
    forecast.Gather(obstacles);
    int touching = 0;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const float seen = forecast.ClearanceAt(probes[i], kBallRadius, engine.time().time, kEnough);
        if (seen < 0.0f) ++touching;
        ASSERT_NEAR(foretold[i], seen, 2e-3f) << "probe " << i;
    }
    EXPECT_GT(touching, 0) << "the probes reach the pieces";
}

INSTANTIATE_TEST_SUITE_P(
    MovingKinds, ObstacleForecastTest,
    ::testing::Values(MovingKind{"Obstacle_Windmill", 1.3}, MovingKind{"Obstacle_Crane", 1.6},
                      MovingKind{"Obstacle_Candies", 1.1}, MovingKind{"Obstacle_Shark", 1.25},
                      MovingKind{"Obstacle_SpaceShip", 1.2}, MovingKind{"Obstacle_Bracelet", 1.4},
                      // Longer than between two birds: one not yet sent is foreseen.
                      MovingKind{"Obstacle_BirdsRow", 3.5}),
    [](const ::testing::TestParamInfo<MovingKind>& info) {
        std::string name = info.param.name;
        return name.substr(name.find('_') + 1);
    });

// What a flight is asked about at one moment is posed once; a new gathering poses it again, so an
// obstacle that came since is met even at a moment asked about before.
TEST_F(StepForecastTest, AGatheringAgainSeesAnObstacleThatCameAtAMomentAskedBefore) {
    BuildStand(content::TemplateNames::kStandSimple, {0.0f, 0.0f, 40.0f});
    Play(0.5);
    const Vector3 probe{0.0f, 4.0f, 5.0f};
    const double then = engine.time().time + 1.0;
    forecast.Gather(obstacles);
    EXPECT_EQ(forecast.ClearanceAt(probe, kBallRadius, then, kEnough), kEnough);
    BuildObstacle("Obstacle_Windmill", probe);
    forecast.Gather(obstacles);
    EXPECT_LT(forecast.ClearanceAt(probe, kBallRadius, then, kEnough), kEnough);
}

// No rule tells when the figure jumps next: a place that only its jump reaches counts as taken
// while it stands.
TEST_F(StepForecastTest, AJumpingFigureCountsAtEveryHeightOfItsJump) {
    BuildStand(content::TemplateNames::kStandSimple, {0.0f, 0.0f, 40.0f});
    platform::GameObject& figure = BuildObstacle("Obstacle_JumpingGuy", {0.0f, 0.0f, 2.0f}).gameObject();
    const auto* pose = figure.GetComponentInChildren<VALMOR::Obstacles::Motion::JumpPose>();
    ASSERT_NE(pose, nullptr);
    Play(2.0);  // the first jump is over
    ExpectNear(pose->transform().localPosition(), pose->restPosition());
    forecast.Gather(obstacles);
    EXPECT_FALSE(forecast.Moves());
    const platform::Transform& body = pose->transform();
    const Vector3 head = body.TransformPoint({0.0f, 1.85f, 0.0f});
    const Vector3 overHead = head + Vector3(0.0f, pose->height, 0.0f);
    const Vector3 wellAbove = head + Vector3(0.0f, pose->height + 1.0f, 0.0f);
    EXPECT_LT(forecast.ClearanceAt(overHead, kBallRadius, engine.time().time, kEnough), 0.0f);
    EXPECT_GT(forecast.ClearanceAt(wellAbove, kBallRadius, engine.time().time + 0.5, kEnough), 0.5f);
}

}  // namespace
}  // namespace app
