#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplayer.h"
#include "content/DebugStartLevel.h"
#include "content/ObstacleFlight.h"
#include "content/PieceLayout.h"
#include "content/TemplateNames.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Money/StepMoneyReward.h"
#include "game/Obstacles/Helpers/FanTrigger.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/Unique/BirdsRow.h"
#include "game/Obstacles/Unique/Helix.h"
#include "game/Obstacles/Unique/JumpingGuy.h"
#include "game/Obstacles/Unique/SlowmoTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Transform.h"

namespace content {
namespace {

using platform::Vector3;
using Type = ObstacleFlight::Type;
using VALMOR::BallSystems::Ball;
using VALMOR::BallSystems::BallCollisionBehaviour;

constexpr float kStep = platform::Time::kFixedDeltaTime;

// Rides on a thrown ball: its pose and velocity as each physics step begins, and what it hit first.
class FlightLog final : public platform::Component {
public:
    struct Step {
        Vector3 position;
        Vector3 velocity;
    };
    std::vector<Step> steps;
    // Steps logged before the first contact.
    std::optional<std::size_t> firstContact;

    void OnCollisionEnter(const platform::Collision&) override {
        if (!firstContact) firstContact = steps.size();
    }

protected:
    void FixedUpdate() override {
        const platform::Rigidbody& body = *gameObject().GetComponent<platform::Rigidbody>();
        steps.push_back({body.position(), body.velocity()});
    }
};

FlightLog& Log(Ball& ball) {
    return ball.gameObject().AddComponent<FlightLog>();
}

// The steps of a free flight: no contact yet, nothing but what the obstacle does to the ball.
std::size_t FreeSteps(const FlightLog& log) {
    return log.firstContact.value_or(log.steps.size());
}

bool Inside(const platform::GameObject& root, const platform::GameObject& piece) {
    for (const platform::Transform* t = &piece.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// How close the ball's surface at `ball` comes to `collider`'s (negative: they overlap).
float Gap(const platform::Collider& collider, const Vector3& ball) {
    const Vector3 local = collider.transform().InverseTransformPoint(ball);
    float gap = 1e9f;
    for (const platform::ColliderShape& shape : collider.shapes()) {
        gap = std::min(gap, shape.Distance(local) - PieceLayout::kBallRadius);
    }
    return gap;
}

// The balls' contacts, with the marker of each object hit; the step reward's running sums.
struct Contacts {
    struct Hit {
        platform::Ref<platform::GameObject> object;
        bool clearShotBreaker = false;
        bool moneyGiver = false;
        int moneyAfter = 0;  // the throw's running sum once the contact was counted
    };
    std::vector<Hit> hits;
    int money = 0;
    std::optional<int> lost;

    Contacts(ObstacleFlight& level, Ball& ball)
        : reward_(*level.engine().FindObjectOfType<VALMOR::Money::StepMoneyReward>()), ball_(ball) {
        changed_ = reward_->OnMoneyChanged.Subscribe([this](int sum) { money = sum; });
        lost_ = reward_->OnLostMoney.Subscribe([this](int sum) { lost = sum; });
        // After the reward's own handler: it watched the ball when it was thrown.
        collided_ = ball.OnCollided.Subscribe([this](BallCollisionBehaviour* marker) {
            Hit& hit = hits.emplace_back();
            hit.moneyAfter = money;
            if (!marker) return;
            hit.object = marker->gameObject();
            hit.clearShotBreaker = marker->IsClearShotBreaker;
            hit.moneyGiver = marker->IsMoneyRewardGiver;
        });
    }
    ~Contacts() {
        if (VALMOR::Money::StepMoneyReward* reward = reward_.get()) {
            reward->OnMoneyChanged.Unsubscribe(changed_);
            reward->OnLostMoney.Unsubscribe(lost_);
        }
        if (Ball* ball = ball_.get()) ball->OnCollided.Unsubscribe(collided_);
    }
    Contacts(const Contacts&) = delete;
    Contacts& operator=(const Contacts&) = delete;

private:
    platform::Ref<VALMOR::Money::StepMoneyReward> reward_;
    platform::Ref<Ball> ball_;
    platform::Subscription changed_;
    platform::Subscription lost_;
    platform::Subscription collided_;
};

// ---- Slow motion ----------------------------------------------------------------------------------

struct SlowmoCase {
    const char* name;
    int distance;
    ObstacleFlight::StepObstacle placement;
    std::vector<ObstacleFlight::StepObstacle> others;
};
void PrintTo(const SlowmoCase& c, std::ostream* os) {
    *os << c.name;
}

ObstacleFlight::StepObstacle FromTarget(Type type, const Vector3& offset) {
    ObstacleFlight::StepObstacle placement = ObstacleFlight::AtDefault(type);
    placement.PositionType = ObstacleFlight::StepObstacle::PosType::VectorFromTarget;
    placement.VectorFromTarget = offset;
    return placement;
}

class SlowmoFlightTest : public ::testing::TestWithParam<SlowmoCase> {};

// A player's right-power throw flies through the volume: the game slows to the trigger's time scale
// and is back to normal speed 0.8 s of real time later.
TEST_P(SlowmoFlightTest, ARightThrowThroughTheVolumeSlowsTheGame) {
    const SlowmoCase& c = GetParam();
    std::vector<ObstacleFlight::StepObstacle> obstacles = c.others;
    obstacles.insert(obstacles.begin(), c.placement);
    ObstacleFlight level(obstacles, c.distance);
    auto& slowmo = dynamic_cast<VALMOR::Obstacles::Unique::SlowmoTrigger&>(level.obstacle());
    level.ThrowWithPower(level.PerfectPower());
    float lowest = 1.0f;
    int slowFrames = 0;
    for (int i = 0; i < 240; ++i) {
        level.Frames(1);
        const float scale = level.engine().time().timeScale;
        lowest = std::min(lowest, scale);
        if (scale < 1.0f) ++slowFrames;
    }
    EXPECT_NEAR(lowest, slowmo.slowmoTimescale, 1e-4f);
    // 0.2 s down, 0.4 s held, 0.2 s up, in frames of real time.
    EXPECT_NEAR(slowFrames, 48, 2);
    EXPECT_EQ(level.engine().time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SlowmoFlightTest,
    ::testing::Values(SlowmoCase{"ShortStep", 4, ObstacleFlight::AtDefault(Type::SlowMotionTrigger), {}},
                      SlowmoCase{"MiddleStep", 7, ObstacleFlight::AtDefault(Type::SlowMotionTrigger), {}},
                      SlowmoCase{"LongStep", 10, ObstacleFlight::AtDefault(Type::SlowMotionTrigger), {}},
                      // Over the ring, placed from its point as shipped levels place one, above a
                      // ring wall.
                      SlowmoCase{"OverTheRingWall",
                                 7,
                                 FromTarget(Type::SlowMotionTrigger, {0.0f, 1.5f, -1.0f}),
                                 {ObstacleFlight::AtDefault(Type::Islands_RoundRingWall)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped fifth level as the bot plays it: every ball that flies into the slow-motion volume of
// its fourth step (placed over the ring, beside a space ship) slows the game once.
TEST(ShippedSlowmoLevelTest, BallsThroughTheVolumeOfTheFifthLevelSlowTheGame) {
    ObstacleFlight level(
        [](ObstacleFlight::ContentPack pack) { return WithDebugStartLevel(std::move(pack), 5); });
    const platform::Collider* volume = nullptr;
    for (const auto& object : level.engine().objects().objects()) {
        if (const auto* slowmo = object->GetComponent<VALMOR::Obstacles::Unique::SlowmoTrigger>())
            volume = slowmo->coll.get();
    }
    ASSERT_TRUE(volume);
    // A ball counts as in when it was well inside at a frame, and as near when it came close: the
    // volume sees the whole sweep of each step, the frames see moments of it.
    std::vector<platform::Ref<platform::GameObject>> in;
    std::vector<platform::Ref<platform::GameObject>> near;
    const auto note = [](std::vector<platform::Ref<platform::GameObject>>& balls,
                         platform::GameObject& ball) {
        const platform::Ref<platform::GameObject> ref(ball);
        if (std::find(balls.begin(), balls.end(), ref) == balls.end()) balls.push_back(ref);
    };
    int slowdowns = 0;
    bool slowed = false;
    bool ended = false;
    level.engine().FindObjectOfType<VALMOR::Core::GameScene::LevelManager>()->OnLevelPreEnded.Subscribe(
        [&ended](bool) { ended = true; });
    app::Autoplayer bot(1.0, 3);
    for (int frame = 0; frame < 60 * 120 && !ended; ++frame) {
        bot.Tick(level.engine());
        level.Frames(1);
        for (const auto& object : level.engine().objects().objects()) {
            if (!object->CompareTag("Ball") || !object->GetComponent<Ball>()) continue;
            const float gap = Gap(*volume, object->transform().position());
            if (gap < -0.05f) note(in, *object);
            if (gap < 0.05f) note(near, *object);
        }
        const bool slow = level.engine().time().timeScale < 1.0f;
        if (slow && !slowed) ++slowdowns;
        slowed = slow;
    }
    EXPECT_TRUE(ended);
    EXPECT_GE(in.size(), 1u);
    EXPECT_GE(slowdowns, static_cast<int>(in.size()));
    EXPECT_LE(slowdowns, static_cast<int>(near.size()));
}

// ---- Fan ------------------------------------------------------------------------------------------

// A low throw through the wind column: in every physics step after one it spent in the column the
// ball gains the fan's push (force over the ball's mass) on top of gravity, and nothing outside it.
TEST(FanFlightTest, TheWindPushesALowThrowUpWhileItIsInside) {
    ObstacleFlight level({ObstacleFlight::AtDefault(Type::Clouds_Fan)}, 7);
    const platform::GameObject& wind = ObstacleFlight::Piece(level.obstacle().gameObject(), "Wind");
    const auto& fan = *wind.GetComponent<VALMOR::Obstacles::Helpers::FanTrigger>();
    const auto& volume = *wind.GetComponent<platform::Collider>();
    Ball& ball = level.ThrowThrough(wind.transform().position(), 8.0f);
    const FlightLog& log = Log(ball);
    level.Frames(60);

    const Vector3 gravity = level.engine().physics().gravity();
    const Vector3 push = glm::normalize(fan.forceWorldDirection) * fan.force / ball.rb->mass() * kStep;
    // A step's push comes from a stay reported after the step before: the ball was in the column on
    // its way from the pose logged two steps back to the one logged one step back.
    const auto inColumn = [&](std::size_t i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            if (Gap(volume, glm::mix(log.steps[i - 1].position, log.steps[i].position, t)) < 0.0f)
                return true;
        }
        return false;
    };
    int pushed = 0;
    int inside = 0;
    for (std::size_t i = 1; i + 1 < FreeSteps(log); ++i) {
        SCOPED_TRACE(i);
        const Vector3 extra = log.steps[i + 1].velocity - log.steps[i].velocity - gravity * kStep;
        inside += inColumn(i);
        if (glm::length(extra) < 1e-4f) continue;
        ++pushed;
        EXPECT_LT(glm::length(extra - push), 1e-4f);
        EXPECT_TRUE(inColumn(i)) << "pushed outside the column";
    }
    // Every step in the column but the entering one.
    EXPECT_GE(pushed, 3);
    EXPECT_EQ(pushed, inside - 1);
}

// The wind stays under the path of a right throw: the fan pushes it not at all.
TEST(FanFlightTest, ARightThrowFliesOverTheWind) {
    ObstacleFlight level({ObstacleFlight::AtDefault(Type::Clouds_Fan)}, 7);
    Ball& ball = level.ThrowWithPower(level.PerfectPower());
    const FlightLog& log = Log(ball);
    ASSERT_TRUE(level.RunUntil([&] { return ball.GotInRing(); }, 180));
    const Vector3 gravity = level.engine().physics().gravity();
    ASSERT_GT(FreeSteps(log), 60u);
    for (std::size_t i = 0; i + 1 < FreeSteps(log); ++i) {
        EXPECT_LT(glm::length(log.steps[i + 1].velocity - log.steps[i].velocity - gravity * kStep), 1e-4f)
            << i;
    }
}

// ---- Helix ----------------------------------------------------------------------------------------

// A right throw comes down through the helix over the ring: inside, its speed is held at the helix's,
// its direction kept; it still drops into the ring.
TEST(HelixFlightTest, ARightThrowIsSlowedToTheHelixSpeedInside) {
    ObstacleFlight level({ObstacleFlight::AtDefault(Type::Common_Helix)}, 7);
    const auto& helix = dynamic_cast<const VALMOR::Obstacles::Unique::Helix&>(level.obstacle());
    Ball& ball = level.ThrowWithPower(level.PerfectPower());
    const FlightLog& log = Log(ball);
    ASSERT_TRUE(level.RunUntil([&] { return ball.GotInRing(); }, 180));

    std::optional<std::size_t> first;
    int held = 0;
    for (std::size_t i = 0; i < FreeSteps(log); ++i) {
        const float speed = glm::length(log.steps[i].velocity);
        if (std::abs(speed - helix.inTriggerSpeed) > 1e-3f) continue;
        if (!first) first = i;
        ++held;
        // The direction is the one it came in with, turned only by one step of gravity.
        const Vector3 before = log.steps[i - 1].velocity + level.engine().physics().gravity() * kStep;
        EXPECT_GT(glm::dot(glm::normalize(before), log.steps[i].velocity / speed), 0.999f) << i;
    }
    ASSERT_TRUE(first) << "the ball never went at the helix's speed";
    EXPECT_GE(held, 3);
    EXPECT_GT(glm::length(log.steps[*first - 1].velocity), 2.0f * helix.inTriggerSpeed) << "came in fast";
}

// ---- Birds ----------------------------------------------------------------------------------------

// Birds start across the path every spawn delay, cross it in the fly-by time and land at the far end,
// where they go; a throw into one is knocked off and is no longer clear.
TEST(BirdsFlightTest, BirdsComeAndLandInTurnAndABallThrownIntoOneIsKnockedOff) {
    ObstacleFlight level({ObstacleFlight::AtDefault(Type::City_BirdsRow)}, 7);
    auto& row = dynamic_cast<VALMOR::Obstacles::Unique::BirdsRow&>(level.obstacle());
    struct Bird {
        platform::Ref<platform::GameObject> object;
        double born = 0.0;
        double gone = -1.0;
        Vector3 last{0.0f};
    };
    std::vector<Bird> birds;
    const auto watch = [&] {
        const double now = level.engine().time().time;
        for (const platform::Transform* child : row.transform().children()) {
            if (child->gameObject().name() != TemplateNames::kBird) continue;
            const platform::Ref<platform::GameObject> ref(child->gameObject());
            if (std::none_of(birds.begin(), birds.end(), [&](const Bird& b) { return b.object == ref; }))
                birds.push_back({ref, now});
        }
        for (Bird& bird : birds) {
            if (bird.gone >= 0.0) continue;
            if (bird.object && !bird.object->IsPendingDestroy()) {
                bird.last = bird.object->transform().localPosition();
            } else {
                bird.gone = now;
            }
        }
    };
    const double start = level.engine().time().time;
    for (int i = 0; i < 60 * 9; ++i) {
        watch();
        level.Frames(1);
    }
    std::vector<Bird> whole;
    for (const Bird& bird : birds) {
        if (bird.born > start && bird.gone >= 0.0) whole.push_back(bird);
    }
    ASSERT_GE(whole.size(), 2u);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(whole[i].gone - whole[i].born, row.flyByDuration, 2.0 * ObstacleFlight::kFrameSeconds);
        EXPECT_LT(glm::length(whole[i].last - VALMOR::Obstacles::Unique::BirdsRow::B), 0.1f);
        if (i > 0) {
            EXPECT_NEAR(whole[i].born - whole[i - 1].born, row.spawnDelay,
                        1.5 * ObstacleFlight::kFrameSeconds);
        }
    }

    // Into the next bird coming up to the path.
    const platform::GameObject* target = nullptr;
    ASSERT_TRUE(level.RunUntil(
        [&] {
            for (const platform::Transform* child : row.transform().children()) {
                const float x = child->localPosition().x;
                if (child->gameObject().name() == TemplateNames::kBird && x > -4.0f && x < -3.0f)
                    target = &child->gameObject();
            }
            return target != nullptr;
        },
        60 * 3));
    Ball& ball = level.ThrowAt(*target, 14.0f);
    const Contacts contacts(level, ball);
    level.Frames(30);
    ASSERT_FALSE(contacts.hits.empty());
    EXPECT_EQ(contacts.hits.front().object.get(), target);
    EXPECT_FALSE(ball.ClearShot());
}

// ---- Jumping figure -------------------------------------------------------------------------------

// The figure takes off every jump interval of real time, and a throw into it is blocked.
TEST(JumpingGuyFlightTest, TheFigureJumpsInItsRhythmAndABallThrownIntoItIsBlocked) {
    ObstacleFlight level({ObstacleFlight::AtDefault(Type::Tribunes_JumpingGuy)}, 7);
    const auto& guy = dynamic_cast<const VALMOR::Obstacles::Unique::JumpingGuy&>(level.obstacle());
    const platform::GameObject& figure = ObstacleFlight::Piece(guy.gameObject(), "Figure");
    std::vector<double> takeOffs;
    float highest = 0.0f;
    // It took off once already, as the level started.
    bool up = figure.transform().localPosition().y > 0.05f;
    for (int i = 0; i < 60 * 10; ++i) {
        level.Frames(1);
        const float height = figure.transform().localPosition().y;
        highest = std::max(highest, height);
        if (height > 0.05f && !up) takeOffs.push_back(level.engine().time().unscaledTime);
        up = height > 0.05f;
    }
    EXPECT_GT(highest, 0.8f);
    ASSERT_GE(takeOffs.size(), 3u);
    for (std::size_t i = 1; i < takeOffs.size(); ++i) {
        EXPECT_NEAR(takeOffs[i] - takeOffs[i - 1], guy.jumpInterval, 1.5 * ObstacleFlight::kFrameSeconds)
            << i;
    }

    // Between two jumps, at its chest.
    ASSERT_TRUE(
        level.RunUntil([&] { return !up && (up = figure.transform().localPosition().y > 0.05f); }, 240));
    ASSERT_TRUE(level.RunUntil([&] { return figure.transform().localPosition().y < 1e-4f; }, 120));
    const platform::GameObject& torso = ObstacleFlight::Piece(figure, "Torso");
    Ball& ball = level.ThrowAt(torso, 10.0f);
    const Contacts contacts(level, ball);
    const FlightLog& log = Log(ball);
    level.Frames(30);
    ASSERT_FALSE(contacts.hits.empty());
    EXPECT_TRUE(Inside(figure, *contacts.hits.front().object));
    EXPECT_FALSE(ball.ClearShot());
    // Thrown back, not through.
    EXPECT_LT(log.steps.back().velocity.z, 0.5f * glm::length(log.steps.front().velocity));
}

// ---- Contacts: money givers, breakers --------------------------------------------------------------

struct TouchCase {
    const char* name;
    Type type;
    const char* piece;  // the solid the ball is thrown at
    bool paysMoney;
};
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class ObstacleTouchTest : public ::testing::TestWithParam<TouchCase> {};

// A ball thrown at a solid of the kind touches it first: the shot is no longer clear, and a money
// giver adds the step's hit reward to the throw's sum, which is lost when the ball falls out of play.
TEST_P(ObstacleTouchTest, ABallThrownAtTheSolidLosesItsCleanShotAndIsPaidOnlyByMoneyGivers) {
    const TouchCase& c = GetParam();
    ObstacleFlight level({ObstacleFlight::AtDefault(c.type)}, 7);
    const platform::GameObject& root = level.obstacle().gameObject();
    const platform::GameObject& piece = ObstacleFlight::Piece(root, c.piece);
    Ball& ball = level.ThrowAt(piece, 12.0f);
    const Contacts contacts(level, ball);
    ASSERT_TRUE(level.RunUntil([&] { return !contacts.hits.empty(); }, 60));
    const Contacts::Hit& first = contacts.hits.front();
    ASSERT_TRUE(first.object);
    EXPECT_TRUE(Inside(root, *first.object)) << "hit " << first.object->name();
    EXPECT_TRUE(first.clearShotBreaker);
    EXPECT_FALSE(ball.ClearShot());
    EXPECT_EQ(first.moneyGiver, c.paysMoney);
    EXPECT_EQ(first.moneyAfter, c.paysMoney ? 25 : 0);

    ASSERT_TRUE(level.RunUntil([&] { return ball.BallBelowInteractionHeight(); }, 60 * 6));
    int paid = 0;
    for (const Contacts::Hit& hit : contacts.hits) paid += hit.moneyGiver ? 25 : 0;
    EXPECT_EQ(contacts.lost, paid) << "the sum of a ball that fell out of play is lost";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ObstacleTouchTest,
    ::testing::Values(TouchCase{"Boards", Type::Common_Boards, "Board", true},
                      TouchCase{"RoundRingWall", Type::Islands_RoundRingWall, "Slat", true},
                      TouchCase{"Crane", Type::City_Crane, "Load", false},
                      TouchCase{"SpaceShip", Type::City_SpaceShip, "Disc", false},
                      TouchCase{"Fan", Type::Clouds_Fan, "Housing", false},
                      TouchCase{"HotAirBalloon", Type::Clouds_HotAirBalloon, "Basket", false},
                      TouchCase{"Rainbow", Type::Clouds_Rainbow, "Arch", false},
                      TouchCase{"Shark", Type::Clouds_Shark, "Body", false},
                      TouchCase{"Plank", Type::Islands_Plank, "Plank", false},
                      TouchCase{"PlankWithRing", Type::Islands_PlankWithRing, "Ring", false},
                      TouchCase{"PlankWithRing_V2", Type::Islands_PlankWithRing_V2, "Ring", false},
                      TouchCase{"PlankWithRing_V3", Type::Islands_PlankWithRing_V3, "Ring", false},
                      TouchCase{"Windmill", Type::Islands_Windmill, "Sail", false},
                      TouchCase{"WindmillSlow", Type::Islands_WindmillSlow, "Sail", false},
                      TouchCase{"WindmillHalf", Type::Islands_WindmillHalf, "Sail", false},
                      TouchCase{"WindmillHalfSlow", Type::Islands_WindmillHalfSlow, "Sail", false},
                      TouchCase{"Candies", Type::Lollipops_Candies, "Head", false},
                      TouchCase{"Bracelet", Type::Lollipops_Bracelet, "Bracelet", false},
                      TouchCase{"Cones", Type::Parking_Cones, "Cone", false},
                      TouchCase{"Gate", Type::Parking_Gate, "Stripe", false},
                      TouchCase{"RoadSigns", Type::Parking_RoadSigns, "Direction", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Close calls ----------------------------------------------------------------------------------

// Where a ball launched from `from` at `velocity` is after each physics step until it is out of play
// (the simulation keeps a free flight on its parabola).
std::vector<Vector3> Path(const Vector3& from, const Vector3& velocity, const Vector3& gravity) {
    std::vector<Vector3> path{from};
    while (path.back().y > -1.0f && path.size() < 200) {
        const float t = kStep * static_cast<float>(path.size());
        path.push_back(from + velocity * t + 0.5f * gravity * t * t);
    }
    return path;
}

// The least gap between the ball on `path` (also between its steps) and any of `colliders`.
float LeastGap(const std::vector<Vector3>& path, const std::vector<const platform::Collider*>& colliders) {
    float least = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (float t = 0.0f; t < 1.0f; t += 0.1f) {
            const Vector3 at = glm::mix(path[i - 1], path[i], t);
            for (const platform::Collider* collider : colliders) least = std::min(least, Gap(*collider, at));
        }
    }
    return least;
}

struct CloseCallCase {
    const char* name;
    Type type;
    const char* piece;  // the solid the ball skims
    Vector3 side;       // the side of it the ball passes on
};
void PrintTo(const CloseCallCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseCallFlightTest : public ::testing::TestWithParam<CloseCallCase> {};

// A throw that skims a solid of the kind, near enough for the ball's close-call volume to take it in
// and never touching anything of the obstacle, plays the close-call effect.
TEST_P(CloseCallFlightTest, ABallSkimmingTheSolidMakesACloseCall) {
    const CloseCallCase& c = GetParam();
    constexpr float kSpeed = 11.0f;
    ObstacleFlight level({ObstacleFlight::AtDefault(c.type)}, 7);
    const platform::GameObject& root = level.obstacle().gameObject();
    const platform::GameObject& piece = ObstacleFlight::Piece(root, c.piece);
    const std::vector<const platform::Collider*> skimmed{piece.GetComponent<platform::Collider>()};
    std::vector<const platform::Collider*> solids;
    for (const platform::Collider* collider : root.GetComponentsInChildren<platform::Collider>()) {
        if (!collider->isTrigger()) solids.push_back(collider);
    }
    // The ball's surface comes this near the piece's: well inside the reach of the close-call volume.
    const float reach = PieceLayout::kCloseCallRadius - PieceLayout::kBallRadius;
    std::optional<Vector3> through;
    for (float offset = 0.0f; offset < 2.0f && !through; offset += 0.01f) {
        const Vector3 point = ObstacleFlight::SolidPoint(piece) + offset * c.side;
        const std::vector<Vector3> path =
            Path(level.ball()->transform().position(), level.LaunchThrough(point, kSpeed),
                 level.engine().physics().gravity());
        const float gap = LeastGap(path, skimmed);
        if (gap > 0.3f * reach && gap < 0.6f * reach && LeastGap(path, solids) > 0.05f) through = point;
    }
    ASSERT_TRUE(through) << "no throw skims " << c.piece;

    Ball& ball = level.ThrowThrough(*through, kSpeed);
    const Contacts contacts(level, ball);
    std::vector<platform::Ref<platform::GameObject>> effects;
    for (int i = 0; i < 90; ++i) {
        level.Frames(1);
        for (const auto& object : level.engine().objects().objects()) {
            const platform::Ref<platform::GameObject> ref(*object);
            if (object->name() == TemplateNames::kCloseCallEffect &&
                std::find(effects.begin(), effects.end(), ref) == effects.end())
                effects.push_back(ref);
        }
    }
    for (const Contacts::Hit& hit : contacts.hits) {
        EXPECT_FALSE(hit.object && Inside(root, *hit.object)) << "touched " << hit.object->name();
    }
    EXPECT_GE(effects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CloseCallFlightTest,
    ::testing::Values(
        CloseCallCase{"OverThePlank", Type::Islands_Plank, "Plank", platform::math::kUp},
        CloseCallCase{"BesideTheRingOnPosts", Type::Islands_PlankWithRing, "Ring", platform::math::kRight},
        CloseCallCase{"BesideTheRingOnAPost", Type::Islands_PlankWithRing_V2, "Ring",
                      -platform::math::kRight},
        CloseCallCase{"InsideTheRainbow", Type::Clouds_Rainbow, "Arch", -platform::math::kRight},
        CloseCallCase{"OverTheCones", Type::Parking_Cones, "Cone", platform::math::kUp},
        CloseCallCase{"UnderTheGantry", Type::Parking_RoadSigns, "Direction", -platform::math::kUp},
        CloseCallCase{"UnderTheJib", Type::City_Crane, "Jib", -platform::math::kUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
