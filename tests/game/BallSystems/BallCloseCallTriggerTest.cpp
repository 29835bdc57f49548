/*
 * Checks when a ball that passes a close-call object spawns an effect. An effect is due when a
 * marked object leaves the ball's trigger volume and the ball has not touched it since it entered.
 * The scripted tests hand enter, exit and hit events straight to the components, with frames
 * between them to move the clock, while the flight tests throw a ball and let physics raise the
 * events. Both count the effects present in the rig.
 */
#include "game/BallSystems/BallCloseCallTrigger.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallRig.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "support/ExpectNear.h"

namespace VALMOR::BallSystems {
namespace {

using platform::Vector3;

class BallCloseCallTest : public ::testing::Test {
protected:
    // Each test gets its own rig and a ball at a height of 2 m. The parts point into objects owned
    // by the rig's engine.
    void SetUp() override { parts = rig.MakeBall({0.0f, 2.0f, 0.0f}); }

    // Without `marked` the object carries no BallCollisionBehaviour at all, and `closeCall` has no
    // effect. It stands 3 m to the side of the ball, and its events come from Play.
    platform::BoxCollider& Obstacle(bool marked, bool closeCall) {
        platform::GameObject& object = rig.engine.CreateObject("Obstacle");
        object.transform().SetPosition({3.0f, 0.0f, 0.0f});
        if (marked) object.AddComponent<BallCollisionBehaviour>().IsCloseCallObject = closeCall;
        return object.AddComponent<platform::BoxCollider>();
    }

    // Plays a script against the volume: E the object enters, X it leaves, H the ball hits it,
    // '.' one frame (the wall clock moves on).
    void Play(const std::string& script, platform::Collider& other) {
        // Events with no '.' between them happen at the same clock time, so the placing of the
        // dots decides which came later. Other characters are ignored.
        for (char c : script) {
            if (c == 'E') parts.closeCall->OnTriggerEnter(other);
            if (c == 'X') parts.closeCall->OnTriggerExit(other);
            if (c == 'H') {
                platform::Collision collision;
                collision.collider = &other;
                parts.ball->OnCollisionEnter(collision);
            }
            if (c == '.') rig.Frames(1);
        }
    }

    test::BallRig rig;
    test::BallParts parts;
};

struct ScriptCase {
    const char* name;
    bool marked;
    bool closeCall;
    const char* script;
    // Number of effects expected once the whole script has run.
    int effects;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

class BallCloseCallScriptTest : public BallCloseCallTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(BallCloseCallScriptTest, SpawnsAnEffectForEachUntouchedPass) {
    const ScriptCase& c = GetParam();
    Play(c.script, Obstacle(c.marked, c.closeCall));
    EXPECT_EQ(rig.Effects().size(), static_cast<std::size_t>(c.effects));
}

// What matters is the touch time against the latest entry. In ".E.H.X" the touch comes a frame
// after the entry, so the pass does not count; in ".H.E.X" it comes a frame before, so the pass
// does. In ".E.H.X.E.X" the second entry, at frame 4, is later than the touch at frame 2, so only
// the second pass counts.
INSTANTIATE_TEST_SUITE_P(Passes, BallCloseCallScriptTest,
                         ::testing::Values(ScriptCase{"PassesUntouched", true, true, ".E.X", 1},
                                           ScriptCase{"TouchedWhileInside", true, true, ".E.H.X", 0},
                                           ScriptCase{"TouchedBeforeItEntered", true, true, ".H.E.X", 1},
                                           ScriptCase{"TouchedThenPassesAgainUntouched", true, true,
                                                      ".E.H.X.E.X", 1},
                                           // The clock has not moved: the touch is not later than the entry.
                                           ScriptCase{"TouchedAtTheInstantOfEntry", true, true, ".EH.X", 1},
                                           ScriptCase{"TwoUntouchedPasses", true, true, ".E.X.E.X", 2},
                                           ScriptCase{"NotACloseCallObject", true, false, ".E.X", 0},
                                           ScriptCase{"Unmarked", false, false, ".E.H.X", 0},
                                           ScriptCase{"LeavesWithoutHavingEntered", true, true, ".X", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallCloseCallTest, TheEffectAppearsAboveTheBallTowardTheCameraOnItsOwn) {
    rig.camera->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +x
    platform::BoxCollider& object = Obstacle(true, true);
    Play(".E.", object);
    // Moved between entry and exit, so the expected position can only come from where the ball is
    // when the object leaves.
    parts.root->transform().SetPosition({1.0f, 2.5f, 7.0f});
    Play("X", object);
    const std::vector<Vector3> effects = rig.Effects();
    ASSERT_EQ(effects.size(), 1u);
    // From the ball at (1, 2.5, 7) the effect is 1 m up and 3 m back against the camera's view
    // along +x, which gives (-2, 3.5, 7).
    platform::testing::ExpectNear(effects[0], Vector3(1.0f - 3.0f, 3.5f, 7.0f), 1e-5f);
    rig.engine.Destroy(*parts.root);
    rig.Frames(1);
    EXPECT_EQ(rig.Effects().size(), 1u) << "not destroyed with the ball";
}

// Each case turns on one of the two reasons for discarding a ball, so each is shown to be enough
// alone.
struct DiscardCase {
    const char* name;
    bool invalid;
    bool below;
};
void PrintTo(const DiscardCase& c, std::ostream* os) {
    *os << c.name;
}

class BallCloseCallDiscardTest : public BallCloseCallTest,
                                 public ::testing::WithParamInterface<DiscardCase> {};

// The pass is not counted and the entry stays, so the object's next entry only warns.
TEST_P(BallCloseCallDiscardTest, ADiscardedBallMakesNoEffectAndKeepsTheEntry) {
    platform::LogCapture log;
    platform::BoxCollider& object = Obstacle(true, true);
    Play(".E.", object);
    if (GetParam().invalid) parts.ball->SetValidBall(false);
    if (GetParam().below) {
        parts.root->transform().SetPosition({0.0f, -2.0f, 0.0f});
        // The height flag is read only after a frame has run with the ball at its new position.
        rig.Frames(1);
        ASSERT_TRUE(parts.ball->BallBelowInteractionHeight());
    }
    // The exit happens while the ball is discarded, so it spawns nothing and leaves the object in
    // the collection. The second entry then finds it there and logs the warning, exactly once.
    Play("X.E", object);
    EXPECT_TRUE(rig.Effects().empty());
    EXPECT_EQ(log.Count("Collection already has this collider!"), 1);
}

INSTANTIATE_TEST_SUITE_P(Discards, BallCloseCallDiscardTest,
                         ::testing::Values(DiscardCase{"Invalid", true, false},
                                           DiscardCase{"BelowInteractionHeight", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Real flights: a ball falls past a close-call post, skimming it or touching its side.
struct FlightCase {
    const char* name;
    float gap;  // from the ball's surface to the post's face, metres; negative overlaps
    int effects;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class BallCloseCallFlightTest : public BallCloseCallTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BallCloseCallFlightTest, FiresForASkimAndNotForATouch) {
    constexpr float kHalfWidth = 0.05f;
    platform::GameObject& post = rig.engine.CreateObject("Post");
    // The ball falls along x = 0, so its surface reaches out to kBallRadius. Adding the gap gives
    // the post's near face, and half the width more gives its centre: a gap of 0.1 puts the centre
    // at the radius plus 0.15, while -0.01 puts the face 1 cm inside the ball's path.
    post.transform().SetPosition({test::kBallRadius + GetParam().gap + kHalfWidth, 1.0f, 0.0f});
    post.AddComponent<platform::BoxCollider>().SetSize({2.0f * kHalfWidth, 0.3f, 0.1f});
    post.AddComponent<BallCollisionBehaviour>().IsCloseCallObject = true;
    std::vector<BallCollisionBehaviour*> hits;
    parts.ball->OnCollided.Subscribe([&](BallCollisionBehaviour* m) { hits.push_back(m); });

    parts.ball->Throw(Vector3(0.0f, -1.0f, 0.0f), 2.0f, Vector3(0.0f));
    rig.Frames(40);
    // The post spans heights 0.85 to 1.15, so a ball centre below 0.3 is well clear of it and the
    // pass is over before anything is counted.
    ASSERT_LT(parts.body->position().y, 0.3f) << "the ball has gone past";
    // A flight has either one hit and no effect or one effect and no hit. Checking the hits shows
    // that a missing effect is due to a real touch.
    EXPECT_EQ(hits.size(), GetParam().effects == 0 ? 1u : 0u);
    EXPECT_EQ(rig.Effects().size(), static_cast<std::size_t>(GetParam().effects));
    // The effect must still exist after the first 40 frames and be gone after these 60.
    rig.Frames(60);
    EXPECT_TRUE(rig.Effects().empty()) << "the effect removes itself once played";
}

// Skim and WideSkim bracket gaps that must count as a close call, while Touch overlaps the ball's
// path by just 1 cm.
INSTANTIATE_TEST_SUITE_P(Flights, BallCloseCallFlightTest,
                         ::testing::Values(FlightCase{"Skim", 0.1f, 1}, FlightCase{"WideSkim", 0.25f, 1},
                                           FlightCase{"Touch", -0.01f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VALMOR::BallSystems
