/*
 * Builds the game's obstacles on model steps of a level and checks that they behave and leave room
 * for a good throw. Step works out the player, stand, ring and arc for a distance, and Place
 * builds a kind at its default position for that step. ArcClearance then moves a ball along the
 * arc and returns its smallest gap to the obstacle's colliders, while Poses and SamePoses tell
 * whether anything in the obstacle moved. The loaded content is shared by the whole suite, but
 * every obstacle is built in an engine of its own. The tests assert the load report first, since
 * the helpers dereference the pack unchecked.
 */
#include "content/ObstacleTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/PieceLayout.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"
#include "game/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"

namespace content {
namespace {

using platform::Vector3;
using Type = VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType;

constexpr double kFrame = 1.0 / 60.0;

// Keeps the warnings and errors written while it is installed.
class LogCapture final : public platform::LogSink {
public:
    // Installs itself and remembers the sink it replaced, which the destructor puts back. Captures
    // that overlap must therefore end in reverse order, as local variables do.
    LogCapture() : previous_(platform::Log::SetSink(this)) {}
    ~LogCapture() override { platform::Log::SetSink(previous_); }
    // Nothing is passed on to the previous sink, so a capture also keeps expected warnings out of
    // the test output.
    void Write(platform::LogLevel level, std::string_view text) override {
        if (level != platform::LogLevel::Info) lines.emplace_back(text);
    }
    // Declared before previous_ so that it is already constructed when SetSink makes this object
    // the active sink.
    std::vector<std::string> lines;

private:
    platform::LogSink* previous_;
};

// A step as the level builder lays it out: the player's column at the origin, the stand `distance`
// metres along +z, its ring where the stand templates put it.
struct Step {
    explicit Step(int distance)
        : distance(distance),
          stand(0.0f, 0.0f, static_cast<float>(distance)),
          ring(0.0f, PieceLayout::kPostHeight,
               stand.z - PieceLayout::kArmLength - PieceLayout::kRimRadius - 0.08f) {
        // The trajectory is two-dimensional: its x runs along the throw and becomes z here, its y
        // is the height. The whole arc lies in the plane x = 0.
        const platform::Vector2 top = VALMOR::Utils::GetTopCenterTrajectoryVector2(distance);
        apex = {0.0f, top.y, top.x};
    }
    // The reference throw as a parabola through the apex that comes down into the ring.
    float ArcHeight(float z) const {
        // The factor is chosen so that the curve passes through the ring. With an apex 5 high at z
        // = 3 and a ring 3 high at z = 7 it is 2 / 16 = 0.125, which gives 4.5 at z = 5 and 3 at z
        // = 7. The apex and the ring must not share the same z, or this divides by zero.
        const float fall = (apex.y - ring.y) / ((ring.z - apex.z) * (ring.z - apex.z));
        return apex.y - fall * (z - apex.z) * (z - apex.z);
    }
    int distance;
    Vector3 player{0.0f};
    // Must stay declared before ring, whose initializer reads stand.z; members are initialized in
    // the order of declaration.
    Vector3 stand;
    Vector3 ring;
    Vector3 apex;
};

// Every template of the game and the shipped content read against them, once for the suite.
class ShippedObstaclesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = std::make_unique<ContentLibrary>();
        RegisterTemplates(*library_);
        result_ = std::make_unique<VALMOR::Core::ConfigAssets::ContentLoader::Result>(
            VALMOR::Core::ConfigAssets::ContentLoader::Load(HOOPS_SOURCE_CONTENT_DIR, *library_));
    }
    static void TearDownTestSuite() {
        // The result goes first, so the library it was loaded against outlives it.
        result_.reset();
        library_.reset();
    }

    static const platform::Template& TemplateOf(Type type) {
        // A kind missing from the dictionary makes at() throw, which fails the test at once.
        return *result_->pack->ObstaclePrefabsConfig->EnumToPrefabDict.at(type);
    }

    // The kind's template built and placed by its default rule for `step`, awake.
    static VALMOR::Obstacles::Obstacle& Place(platform::Engine& engine, Type type, const Step& step) {
        const platform::Template& recipe = TemplateOf(type);
        // The prototype answers this before anything is built, so the position is known when the
        // object is made.
        const Vector3 at = recipe.Prototype<VALMOR::Obstacles::Obstacle>()->GetDefaultSpawnPosition(
            step.player, step.stand, step.ring, step.distance);
        platform::GameObject* root = nullptr;
        {
            // The position is set while the batch is still open, so the obstacle already stands in
            // its place when the batch closes at the end of this block.
            platform::SceneGraph::ConstructionBatch batch(engine.objects());
            root = &recipe.Build(engine);
            root->transform().SetPosition(at);
        }
        return *root->GetComponent<VALMOR::Obstacles::Obstacle>();
    }

    static void Run(platform::Engine& engine, double seconds) {
        // Rounded, because the division may land just beside a whole number: 0.7 s has to give 42
        // frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Frame(kFrame);
    }

    static std::unique_ptr<ContentLibrary> library_;
    static std::unique_ptr<VALMOR::Core::ConfigAssets::ContentLoader::Result> result_;
};

std::unique_ptr<ContentLibrary> ShippedObstaclesTest::library_;
std::unique_ptr<VALMOR::Core::ConfigAssets::ContentLoader::Result> ShippedObstaclesTest::result_;

// Where every object of the tree is, in tree order: a change shows that something moved or came.
std::vector<Vector3> Poses(const platform::Transform& root) {
    // Two entries per object: its position, and a fixed vector turned by its rotation. The vector
    // has a part along every axis, so a turn about any one of them changes it even if the object
    // stays where it is.
    std::vector<Vector3> poses{root.position(), root.rotation() * Vector3(1.0f, 2.0f, 3.0f)};
    for (const platform::Transform* child : root.children()) {
        const std::vector<Vector3> below = Poses(*child);
        poses.insert(poses.end(), below.begin(), below.end());
    }
    return poses;
}

bool SamePoses(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    // Differing sizes mean that an object came or went, which counts as a change. Otherwise
    // entries are compared pairwise, which relies on both lists being in tree order.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (glm::length(a[i] - b[i]) > 1e-4f) return false;
    }
    return true;
}

// How far the ball's surface stays from every solid (or every trigger volume) along the reference
// arc, between leaving the player's column and the last ring's width before the ring.
float ArcClearance(const platform::Transform& root, const Step& step, bool triggers = false) {
    // Stays at this huge value if no collider matches, so an obstacle without any counts as clear.
    float clearance = 1e9f;
    const float from = 0.5f;
    const float to = step.ring.z - 2.0f * PieceLayout::kRimRadius;
    // Takes 81 evenly spaced points with both ends included; i = 40 is the middle of the stretch.
    for (int i = 0; i <= 80; ++i) {
        const float z = from + (to - from) * static_cast<float>(i) / 80.0f;
        const Vector3 ball{0.0f, step.ArcHeight(z), z};
        for (const platform::Collider* collider :
             root.gameObject().GetComponentsInChildren<platform::Collider>()) {
            if (collider->isTrigger() != triggers || !collider->isActiveAndEnabled()) continue;
            // The shapes are measured in the collider's own space, so the ball's centre is brought
            // there first.
            const Vector3 local = collider->transform().InverseTransformPoint(ball);
            for (const platform::ColliderShape& shape : collider->shapes()) {
                // Taking off the radius turns the distance of the centre into that of the surface;
                // zero or less means the ball touches.
                clearance = std::min(clearance, shape.Distance(local) - PieceLayout::kBallRadius);
            }
        }
    }
    return clearance;
}

TEST_F(ShippedObstaclesTest, EveryKindHasItsTemplateWithAnObstaclePrototype) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    const auto& dictionary = result_->pack->ObstaclePrefabsConfig->EnumToPrefabDict;
    for (const ObstacleKind& kind : ObstacleKinds()) {
        SCOPED_TRACE(kind.kindName);
        const auto found = dictionary.find(kind.type);
        // Has to stop the test here, because the next lines dereference the entry found.
        ASSERT_NE(found, dictionary.end());
        EXPECT_EQ(found->second->name(), kind.templateName);
        EXPECT_NE(found->second->Prototype<VALMOR::Obstacles::Obstacle>(), nullptr);
    }
    // Every number from 1 up to the highest kind, none missing between.
    for (int number = 1; number <= static_cast<int>(Type::Islands_PlankWithRing_V3); ++number) {
        // The cast relies on the kinds being numbered without gaps. A kind numbered above the
        // loop's bound is covered only once the bound names it.
        EXPECT_TRUE(dictionary.contains(static_cast<Type>(number))) << number;
    }
}

// Kinds whose looks move once shown (the jumping figure jumps from its first frame, shown or not).
struct Motion {
    Type type;
    bool movesOnceShown;
};
// The test below walks this table and not ObstacleKinds(), so a new kind has to be entered here by
// hand to be covered.
constexpr Motion kMotions[] = {
    {Type::SlowMotionTrigger, false},
    {Type::Common_Boards, false},
    {Type::Common_Helix, true},
    {Type::City_BirdsRow, true},
    {Type::City_Crane, true},
    {Type::City_SpaceShip, true},
    {Type::Clouds_Fan, true},
    {Type::Clouds_HotAirBalloon, true},
    {Type::Clouds_Rainbow, false},
    {Type::Clouds_Shark, true},
    {Type::Islands_Plank, false},
    {Type::Islands_PlankWithRing, false},
    {Type::Islands_PlankWithRing_V2, false},
    {Type::Islands_PlankWithRing_V3, true},
    {Type::Islands_RoundRingWall, false},
    {Type::Islands_Windmill, true},
    {Type::Islands_WindmillSlow, true},
    {Type::Islands_WindmillHalf, true},
    {Type::Islands_WindmillHalfSlow, true},
    {Type::Lollipops_Candies, true},
    {Type::Lollipops_Bracelet, true},
    {Type::Tribunes_JumpingGuy, false},
    {Type::Parking_Cones, false},
    {Type::Parking_Gate, true},
    {Type::Parking_RoadSigns, false},
};

TEST_F(ShippedObstaclesTest, EveryKindWaitsShowsUpMovesAndHidesWithoutFault) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    for (const Motion& motion : kMotions) {
        SCOPED_TRACE(static_cast<int>(motion.type));
        // Created before the engine, so it also catches what is logged while the obstacle is built
        // and placed.
        LogCapture log;
        platform::Engine engine;
        VALMOR::Obstacles::Obstacle& obstacle = Place(engine, motion.type, Step(7));
        const platform::Transform& root = obstacle.transform();
        ASSERT_NO_THROW(Run(engine, 1.0));
        // Taken after a second of settling, and the baseline for both comparisons: the one while
        // still waiting and the one after showing up.
        const std::vector<Vector3> waiting = Poses(root);
        if (motion.type != Type::Tribunes_JumpingGuy) {
            ASSERT_NO_THROW(Run(engine, 0.5));
            EXPECT_TRUE(SamePoses(Poses(root), waiting)) << "moves before it has shown up";
        }

        obstacle.AtShowUp();
        ASSERT_NO_THROW(Run(engine, 0.7));
        // Works both ways: a kind listed as moving has to differ from its waiting pose after 0.7
        // s, and a still one has to match it.
        EXPECT_EQ(!SamePoses(Poses(root), waiting), motion.movesOnceShown);
        ASSERT_NO_THROW(Run(engine, 3.0));
        obstacle.AtHidden();
        // Nothing is measured in these last seconds; they give exceptions and log lines a chance
        // to appear after hiding.
        ASSERT_NO_THROW(Run(engine, 5.0));

        // Built outside a level, the figure has no level column to stand on and says so.
        for (const std::string& line : log.lines) {
            EXPECT_TRUE(motion.type == Type::Tribunes_JumpingGuy && line.find("column") != std::string::npos)
                << line;
        }
    }
}

TEST_F(ShippedObstaclesTest, StillKindsLeaveTheReferenceThrowClearOnEveryStep) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    for (int distance = 4; distance <= 10; ++distance) {
        for (const ObstacleKind& kind : ObstacleKinds()) {
            SCOPED_TRACE(::testing::Message() << kind.kindName << " on a step of " << distance);
            platform::Engine engine;
            LogCapture quiet;
            const Step step(distance);
            VALMOR::Obstacles::Obstacle& obstacle = Place(engine, kind.type, step);
            // AtShowUp is not called, so the kinds are judged in their waiting pose.
            engine.Frame(kFrame);
            // Moving kinds are judged over time below; at rest a windmill may have a sail on the path.
            const bool moves =
                kind.type == Type::City_BirdsRow || kind.type == Type::Clouds_Shark ||
                kind.type == Type::Parking_Gate ||
                (kind.type >= Type::Islands_Windmill && kind.type <= Type::Islands_WindmillHalfSlow);
            // The windmills are picked by a range, which needs their enum values to stay next to
            // each other. Kinds such as the crane or the balloon are not exempt: they must be
            // clear at rest here and are judged in motion further down as well.
            if (!moves) {
                EXPECT_GT(ArcClearance(obstacle.transform(), step), 0.0f);
            }
        }
    }
}

// The fan's wind would lift a good throw over the ring.
TEST_F(ShippedObstaclesTest, FanWindStaysUnderTheReferenceThrow) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    for (int distance = 4; distance <= 10; ++distance) {
        SCOPED_TRACE(::testing::Message() << "step of " << distance);
        platform::Engine engine;
        const Step step(distance);
        VALMOR::Obstacles::Obstacle& fan = Place(engine, Type::Clouds_Fan, step);
        engine.Frame(kFrame);
        // The last argument switches the check from solid colliders to trigger volumes, here the
        // wind. The fan's solid parts are covered by the test above.
        EXPECT_GT(ArcClearance(fan.transform(), step, true), 0.0f);
    }
}

TEST_F(ShippedObstaclesTest, MovingKindsOpenAGapForTheReferenceThrow) {
    ASSERT_TRUE(result_->report.ok()) << result_->report.Text();
    const Type moving[] = {Type::City_BirdsRow,        Type::City_Crane,
                           Type::City_SpaceShip,       Type::Clouds_HotAirBalloon,
                           Type::Clouds_Shark,         Type::Islands_PlankWithRing_V3,
                           Type::Islands_Windmill,     Type::Islands_WindmillSlow,
                           Type::Islands_WindmillHalf, Type::Islands_WindmillHalfSlow,
                           Type::Lollipops_Candies,    Type::Lollipops_Bracelet,
                           Type::Tribunes_JumpingGuy,  Type::Parking_Gate};
    for (const int distance : {4, 7, 10}) {
        for (const Type type : moving) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(type) << " on a step of " << distance);
            platform::Engine engine;
            // Its lines are never read; it only keeps the log quiet.
            LogCapture quiet;
            const Step step(distance);
            VALMOR::Obstacles::Obstacle& obstacle = Place(engine, type, step);
            obstacle.AtShowUp();
            int clear = 0;
            constexpr int kSamples = 240;  // 12 s, every 0.05 s
            for (int i = 0; i < kSamples; ++i) {
                engine.Frame(0.05);
                // Each sample tests the whole arc against the obstacle frozen at that moment, not
                // a ball travelling while the obstacle moves.
                if (ArcClearance(obstacle.transform(), step) > 0.0f) ++clear;
            }
            // At least 60 of the 240 samples, or 3 s out of 12, have to be clear; they need not
            // follow one another.
            EXPECT_GE(clear, kSamples / 4) << "clear only " << clear << " of " << kSamples << " times";
        }
    }
}

}  // namespace
}  // namespace content
