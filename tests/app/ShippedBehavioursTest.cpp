/*
 * Lets the bot play the game and works out from outside whether each kind of obstacle did its
 * work. BehaviourWatch compares the state on both sides of one frame: Before stores velocities and
 * the physics time and lowers the contact flags, the frame raises the flags through event
 * callbacks, and After compares and adds to the counts. The three have to run in that order on
 * every frame. A new step reward object marks a new level, at which the watch drops the objects it
 * held and gathers them again.
 */
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "content/PieceLayout.h"
#include "content/Scenes.h"
#include "content/TemplateNames.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/Money/StepMoneyReward.h"
#include "game/Obstacles/Helpers/FanTrigger.h"
#include "game/Obstacles/Obstacle.h"
#include "game/Obstacles/Unique/BirdsRow.h"
#include "game/Obstacles/Unique/Helix.h"
#include "game/Obstacles/Unique/JumpingGuy.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneGraph.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using VALMOR::BallSystems::Ball;
using VALMOR::BallSystems::BallCollisionBehaviour;

// How far the ball's surface is inside the collider (negative) or outside it.
float Gap(const platform::Collider& collider, const Vector3& ball) {
    // The shapes are measured in the collider's own space, so the ball's centre is taken there
    // first. Subtracting the radius moves the measure from centre to surface: a centre half a
    // radius away from a shape gives minus half a radius, an overlap. A collider without shapes
    // leaves 1e9, which reads as far outside.
    const Vector3 local = collider.transform().InverseTransformPoint(ball);
    float gap = 1e9f;
    for (const platform::ColliderShape& shape : collider.shapes()) {
        gap = std::min(gap, shape.Distance(local) - content::PieceLayout::kBallRadius);
    }
    return gap;
}

// A null marker gives false. The search goes up through the parents, so a marker on a child part
// of an obstacle counts too.
bool OnAnObstacle(const BallCollisionBehaviour* marker) {
    return marker && marker->gameObject().GetComponentInParent<VALMOR::Obstacles::Obstacle>();
}

// What the obstacles of the levels being played have done to the balls, seen frame by frame from
// outside: each count is of frames (or contacts) where the behaviour showed.
struct Engaged {
    int slowedFrames = 0;
    // Counted for each ball and each fan, so one frame can add more than one.
    int fanPushes = 0;
    int helixHolds = 0;
    int birdMoves = 0;
    int jumps = 0;
    // Frames with both a contact on a money-giving obstacle and a rise of the step's reward;
    // several such contacts in one frame count once.
    int paidContacts = 0;
    int spoiledShots = 0;
};

// Watches the shipped game as the bot plays it. Call Before and After around every frame.
class BehaviourWatch {
public:
    void Before(platform::Engine& engine) {
        // Physics runs in fixed steps, so the growth of this value over the frame tells how many
        // seconds of physics the frame held, which can be zero.
        fixedTimeBefore_ = engine.time().fixedTime;
        for (Flight& flight : flights_) {
            // An entry stays in the list until the level changes, so its ball may be gone by now.
            if (!flight.ball) continue;
            flight.velocity = flight.ball->rb->velocity();
            flight.wasClear = flight.ball->ClearShot();
        }
        // Lowered before the frame because the callbacks raise them during it; left up, they would
        // credit this frame with an earlier contact.
        obstacleMoneyContact_ = false;
        moneyRose_ = false;
        breakerContact_ = false;
    }

    void After(platform::Engine& engine) {
        if (engine.time().timeScale < 1.0f) ++engaged_.slowedFrames;
        // Goes first, so that the checks after it look at the objects of the level now being
        // played.
        FollowLevel(engine);
        WatchBalls(engine);
        WatchBirdsAndFigures();
        if (obstacleMoneyContact_ && moneyRose_) ++engaged_.paidContacts;
    }

    const Engaged& engaged() const { return engaged_; }

private:
    // A ball in play, with its velocity and clean-shot state as they were before the current
    // frame.
    struct Flight {
        Ref<Ball> ball;
        Vector3 velocity{0.0f};
        bool wasClear = true;
    };

    // A new level instance: its obstacles and its step reward.
    void FollowLevel(platform::Engine& engine) {
        auto* reward = engine.FindObjectOfType<VALMOR::Money::StepMoneyReward>();
        // Without a reward object the old lists are kept; the same object means the same level,
        // already gathered.
        if (!reward || reward_ == reward) return;
        reward_ = *reward;
        reward->OnMoneyChanged.Subscribe(reward, [this](int amount) {
            // Only a rise counts as pay: going from 0 to 5 raises the flag, while falling back to
            // 0 only moves the amount to compare with.
            if (amount > lastAmount_) moneyRose_ = true;
            lastAmount_ = amount;
        });
        lastAmount_ = 0;

        fans_.clear();
        helixes_.clear();
        rows_.clear();
        figures_.clear();
        flights_.clear();
        for (const auto& object : engine.objects().objects()) {
            if (const auto* fan = object->GetComponent<VALMOR::Obstacles::Helpers::FanTrigger>())
                fans_.emplace_back(*fan);
            if (const auto* helix = object->GetComponent<VALMOR::Obstacles::Unique::Helix>())
                helixes_.emplace_back(*helix);
            if (const auto* row = object->GetComponent<VALMOR::Obstacles::Unique::BirdsRow>())
                rows_.emplace_back(*row);
            if (object->GetComponent<VALMOR::Obstacles::Unique::JumpingGuy>()) {
                for (const platform::Transform* child : object->transform().children()) {
                    // The figure is kept rather than the obstacle itself, because a jump is read
                    // from the figure's height within its parent.
                    if (child->gameObject().name() == "Figure") figures_.emplace_back(child->gameObject());
                }
            }
        }
    }

    void WatchBalls(platform::Engine& engine) {
        const auto physicsSeconds = static_cast<float>(engine.time().fixedTime - fixedTimeBefore_);
        const Vector3 gravity = engine.physics().gravity();
        for (const auto& object : engine.objects().objects()) {
            Ball* ball = object->CompareTag("Ball") ? object->GetComponent<Ball>() : nullptr;
            // A kinematic body is not moved by forces, and a ball already in the ring has ended
            // its shot, so neither can show what an obstacle does to a throw.
            if (!ball || !ball->rb || ball->rb->isKinematic() || ball->GotInRing()) continue;
            const auto known = std::find_if(flights_.begin(), flights_.end(),
                                            [ball](const Flight& f) { return f.ball == ball; });
            // A ball seen for the first time has no velocity from before the frame, so it is
            // compared from the next frame on.
            if (known == flights_.end()) {
                Follow(*ball);
                continue;
            }
            const Vector3 at = ball->transform().position();
            const Vector3 velocity = ball->rb->velocity();
            // What is left of the change in velocity once gravity is taken out. With gravity at
            // -9.81 and 0.02 s of physics, gravity accounts for about -0.196; a measured change of
            // -0.15 leaves about 0.046 upward, which passes the 0.01 limit for a fan blowing up.
            const Vector3 extra = velocity - known->velocity - gravity * physicsSeconds;
            for (const Ref<const VALMOR::Obstacles::Helpers::FanTrigger>& fan : fans_) {
                if (!fan) continue;
                const auto* wind = fan->gameObject().GetComponent<platform::Collider>();
                // Without a physics step there is no push to measure. The ball must also overlap
                // the fan's volume, so that a bounce elsewhere is not taken for wind.
                if (physicsSeconds > 0.0f && Gap(*wind, at) < 0.0f &&
                    glm::dot(extra, glm::normalize(fan->forceWorldDirection)) > 0.01f)
                    ++engaged_.fanPushes;
            }
            for (const Ref<const VALMOR::Obstacles::Unique::Helix>& helix : helixes_) {
                if (!helix) continue;
                const auto* volume = helix->gameObject().GetComponent<platform::Collider>();
                // Only the speed is compared, to within 0.01, whatever the direction of the ball.
                if (Gap(*volume, at) < 0.0f &&
                    std::abs(glm::length(velocity) - helix->inTriggerSpeed) < 1e-2f)
                    ++engaged_.helixHolds;
            }
            // A shot that was already spoiled before the frame is not counted again.
            if (breakerContact_ && known->wasClear && !ball->ClearShot()) ++engaged_.spoiledShots;
        }
    }

    void Follow(Ball& ball) {
        flights_.push_back({Ref<Ball>(ball), ball.rb->velocity(), ball.ClearShot()});
        // The callback only raises flags, which are read after the frame, so it does not matter
        // whether the game's own handlers for the same contact run before or after it.
        ball.OnCollided.Subscribe(&ball, [this](BallCollisionBehaviour* marker) {
            if (!OnAnObstacle(marker)) return;
            if (marker->IsMoneyRewardGiver) obstacleMoneyContact_ = true;
            if (marker->IsClearShotBreaker) breakerContact_ = true;
        });
    }

    void WatchBirdsAndFigures() {
        // The list is built anew each frame and then replaces the old one, so birds that are gone
        // drop out and a new bird has no earlier position to be compared with.
        std::vector<std::pair<Ref<GameObject>, Vector3>> birds;
        for (const Ref<const VALMOR::Obstacles::Unique::BirdsRow>& row : rows_) {
            if (!row) continue;
            for (const platform::Transform* child : row->transform().children()) {
                if (child->gameObject().name() != content::TemplateNames::kBird) continue;
                const Ref<GameObject> bird(child->gameObject());
                // The position within the row is used, so moving the whole row does not look like
                // a bird flying.
                const Vector3 at = child->localPosition();
                const auto before = std::find_if(birds_.begin(), birds_.end(),
                                                 [&bird](const auto& seen) { return seen.first == bird; });
                if (before != birds_.end() && glm::length(at - before->second) > 1e-3f) ++engaged_.birdMoves;
                birds.emplace_back(bird, at);
            }
        }
        birds_ = std::move(birds);
        for (const Ref<GameObject>& figure : figures_) {
            if (figure && figure->transform().localPosition().y > 0.5f) ++engaged_.jumps;
        }
    }

    Engaged engaged_;
    Ref<VALMOR::Money::StepMoneyReward> reward_;
    int lastAmount_ = 0;
    std::vector<Ref<const VALMOR::Obstacles::Helpers::FanTrigger>> fans_;
    std::vector<Ref<const VALMOR::Obstacles::Unique::Helix>> helixes_;
    std::vector<Ref<const VALMOR::Obstacles::Unique::BirdsRow>> rows_;
    std::vector<Ref<GameObject>> figures_;
    std::vector<std::pair<Ref<GameObject>, Vector3>> birds_;
    std::vector<Flight> flights_;
    double fixedTimeBefore_ = 0.0;
    bool obstacleMoneyContact_ = false;
    bool moneyRose_ = false;
    bool breakerContact_ = false;
};

// The bot at skill 0.8 plays the shipped game from its first level until it has won every level of the
// pack once (a lost level is played again, as its restart button does). Its throws are a little off,
// as a person's are, so they meet what a perfect throw passes by: every obstacle behaviour of the pack
// shows in that run.
TEST(ShippedBehavioursTest, TheBotsPlayOfThePackEngagesEveryObstacleBehaviour) {
    harness::GameHarness game({.width = std::nullopt, .height = std::nullopt});
    game.Start(content::SceneIndex::kBoot);
    platform::Engine& engine = game.engine();
    Autoplayer bot(0.8, 1);
    RunTally tally;
    BehaviourWatch watch;
    constexpr int kLevels = 36;
    // The cap of 324,000 frames, 90 minutes of play at 60 frames a second, ends the loop if the
    // bot cannot win the pack.
    for (int frame = 0; frame < 60 * 60 * 90 && tally.counts().levelsWon < kLevels; ++frame) {
        // The bot acts before the watch stores its values, so a change the bot makes directly is
        // not taken for an obstacle's doing.
        bot.Tick(engine);
        watch.Before(engine);
        game.Frame();
        tally.Follow(engine);
        watch.After(engine);
    }
    // Checked first, because after a run cut off by the cap a count of zero could just mean that a
    // level was not reached.
    ASSERT_EQ(tally.counts().levelsWon, kLevels);
    const Engaged& seen = watch.engaged();
    EXPECT_GT(seen.slowedFrames, 0) << "no slow-motion zone lowered the time scale";
    EXPECT_GT(seen.fanPushes, 0) << "no fan pushed a live ball";
    EXPECT_GT(seen.helixHolds, 0) << "no helix held a ball at its speed";
    EXPECT_GT(seen.birdMoves, 0) << "no bird flew";
    EXPECT_GT(seen.jumps, 0) << "no jumping figure jumped";
    EXPECT_GT(seen.paidContacts, 0) << "no money-giving obstacle paid for a contact";
    EXPECT_GT(seen.spoiledShots, 0) << "no breaker spoiled a clean shot";
}

}  // namespace
}  // namespace app
