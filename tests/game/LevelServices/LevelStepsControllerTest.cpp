/*
 * Plays a step controller against a small built level in a simulated engine and checks when each
 * phase of a step change happens. Start subscribes the journal to the controller's events, builds
 * the level and then calls Init. A test then ends a step with Score or key G, advances the clock
 * with rig.Frame or rig.Seconds, and compares journal lines and object heights. The journal holds
 * timestamped text, so both the order and the moment of an event are tested.
 */
#include "game/LevelServices/LevelStepsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "game/Core/DiagnosticKeys.h"
#include "game/LevelServices/LevelRig.h"
#include "platform/di/BindingBuilder.h"
#include "platform/input/Keyboard.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneGraph.h"
#include "support/ExpectNear.h"

namespace VALMOR::LevelServices {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;
using testing::At;
using testing::HandBallManager;
using testing::LevelRig;

// Start turns this into a constant curve, so the jump takes the same time at any distance. The
// next step is connected 0.25 s after that time has run, 2.25 s after the score.
constexpr float kJump = 2.0f;

// A level of three steps (6, 8 and 7 m, one marker obstacle each) handed to a step controller
// whose events go to the rig's journal, with the clock read at each.
class LevelStepsControllerTest : public ::testing::Test {
protected:
    // Subscriptions come before Init because Init raises events before it returns, and a later
    // listener would miss init done and starting step 0. An empty distances list gives a level
    // without steps.
    void Start(const std::vector<int>& distances = {6, 8, 7}, float jump = kJump) {
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& object =
            rig.engine.CreateObject("LevelStepsController", &rig.levelRoot->transform());
        controller = &object.AddComponent<LevelStepsController>();
        controller->jumpDurationOverDistance = platform::Curve::Constant(jump);
        rig.scope.InjectTree(object);
        Note(controller->OnInitDone, "init done");
        Note(controller->OnStartingStep, "starting step");
        Note(controller->OnBallGotInLastRing, "last ring");
        Note(controller->OnLastStepEnded, "last step ended");
        controller->OnEndingStep.Subscribe([this](bool clear) {
            rig.journal.push_back(At(rig.engine) + " ending step, clear " + std::to_string(clear));
        });
        level = rig.Level(distances);
        built = rig.builder->BuildLevel(level);
        // The index in the names lets journal lines such as stand out S0 or shown O1 tell which
        // step they belong to. Naming has to precede Init, which already logs shown O0.
        for (std::size_t i = 0; i < built.LevelStepPartsList.size(); ++i) {
            built.LevelStepPartsList[i].Stand->gameObject().SetName("S" + std::to_string(i));
            built.LevelStepPartsList[i].Obstacles[0]->gameObject().SetName("O" + std::to_string(i));
        }
        controller->Init(built);
    }

    // The text is captured by value because the subscription outlives this call. For starting step
    // the index is read when the event fires, which also checks that the active step has moved on
    // by then.
    void Note(platform::Event<>& event, std::string what) {
        event.Subscribe([this, what] {
            std::string line = At(rig.engine) + " " + what;
            if (what == "starting step") line += " " + std::to_string(ActiveStep());
            rig.journal.push_back(line);
        });
    }
    // The index of the active step in the built list.
    int ActiveStep() const {
        // Stands are compared by address. If none matches, the result is the number of steps, one
        // past the last valid index.
        const StandSystems::Stand* active = controller->ActiveParts().Stand.get();
        const auto& steps = built.LevelStepPartsList;
        const auto found = std::find_if(steps.begin(), steps.end(),
                                        [active](const auto& p) { return p.Stand.get() == active; });
        return static_cast<int>(found - steps.begin());
    }
    const LevelBuilder::LevelStepParts& Step(int i) const {
        return built.LevelStepPartsList[static_cast<std::size_t>(i)];
    }
    // The active ring counts a ball now.
    void Score(int step, bool clear = true) { Step(step).Stand->Ring().AtBallPassedRing(clear); }
    bool LoggedEnding(std::string_view what) const {
        return std::any_of(rig.journal.begin(), rig.journal.end(),
                           [what](const std::string& l) { return l.ends_with(what); });
    }
    std::string Now() const { return At(rig.engine); }
    // The static cast is unchecked: it holds only while the rig's player is built with a
    // HandBallManager.
    HandBallManager& Balls() const { return static_cast<HandBallManager&>(built.Player->BallManager()); }
    static float Height(const platform::Transform& t) { return t.position().y; }
    // A quaternion and its negation are the same rotation, hence the absolute value. For unit
    // quaternions the dot product is the cosine of half the angle between them, so the limit
    // allows about half a degree.
    static bool SameRotation(const platform::Quaternion& a, const platform::Quaternion& b) {
        return std::abs(glm::dot(a, b)) > 0.99999f;
    }

    LevelRig rig;
    LevelStepsController* controller = nullptr;
    Core::ConfigAssets::SO_Level level;
    LevelBuilder::BuiltLevelData built;
};

TEST_F(LevelStepsControllerTest, InitHidesLaterStepsShowsTheFirstAndConnectsIt) {
    Start();
    bool lateHeard = false;
    controller->OnInitDone.Subscribe([&] { lateHeard = true; });

    EXPECT_EQ(controller->StepsCount(), 3);
    EXPECT_EQ(&controller->Player(), built.Player.get());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Later steps wait 20 m below their place, with stand, column and obstacle lowered by the
        // same amount.
        const float expected = i == 0 ? 0.0f : -20.0f;
        EXPECT_FLOAT_EQ(Step(i).Stand->transform().position().y, expected);
        EXPECT_FLOAT_EQ(Step(i).Column->transform().position().y, expected);
        EXPECT_FLOAT_EQ(Step(i).Obstacles[0]->transform().position().y,
                        expected + LevelRig::kRingHeight + LevelRig::kMarkerYOffset);
    }
    // The first step's obstacle shows up during Init, its authored calls before its own reaction.
    EXPECT_EQ(rig.journal, (testing::Journal{"0.0000 init done", "0.0000 starting step 0",
                                             "0.0000 show-up calls", "0.0000 shown O0"}));
    // The player's column trails the active step by one: during step 0 it is the start column, and
    // after the first change it is the column of step 0.
    EXPECT_EQ(controller->ActiveStepPlayerColumn.get(), built.PlayerStartColumn.get());
    ExpectNear(rig.targeting->TargetPos(), Vector3(0, LevelRig::kRingHeight, 6));
    EXPECT_TRUE(Step(0).Stand->Ring().cloth->enabled());
    EXPECT_FALSE(Step(1).Stand->Ring().cloth->enabled());

    rig.Frame();
    EXPECT_EQ(Balls().respawns, 1) << "the first ball comes at the next tween update";
    rig.Seconds(5.0);
    EXPECT_FALSE(lateHeard) << "a subscriber after Init never hears it";
    EXPECT_EQ(Balls().respawns, 1);
}

TEST_F(LevelStepsControllerTest, AStepChangeRunsOnItsTimeline) {
    Start();
    rig.Seconds(1.0);
    rig.journal.clear();
    const platform::GameObject& startColumn = *built.PlayerStartColumn;
    built.Player->PlayerMovement().OnStartingJump.Subscribe(
        [this] { rig.journal.push_back(At(rig.engine) + " jump"); });

    // Read before scoring, because the ending step event is raised inside Score with no frame in
    // between.
    const std::string t0 = Now();
    Score(0, false);
    EXPECT_EQ(rig.journal, (testing::Journal{t0 + " ending step, clear 0"}))
        << "the first ring is not the last";
    // After 1.75 s the movement is due but no height has changed yet; at 2.0 s the objects are on
    // their way, and at 2.75 s they have arrived.
    rig.Seconds(1.75);
    EXPECT_FLOAT_EQ(Height(startColumn.transform()), 0.0f) << "the old column sinks from 1.75 s";
    EXPECT_FLOAT_EQ(Height(Step(1).Stand->transform()), -20.0f) << "the next step rises from 1.75 s";
    rig.Seconds(0.25);
    EXPECT_LT(Height(startColumn.transform()), 0.0f);
    EXPECT_GT(Height(Step(1).Stand->transform()), -20.0f);
    rig.Seconds(0.75);
    EXPECT_FLOAT_EQ(Height(startColumn.transform()), -20.0f);
    EXPECT_FLOAT_EQ(Height(Step(1).Stand->transform()), 0.0f);
    EXPECT_FLOAT_EQ(Height(Step(1).Column->transform()), 0.0f);
    EXPECT_FLOAT_EQ(Step(0).Obstacles[0]->transform().position().y,
                    -20.0f + LevelRig::kRingHeight + LevelRig::kMarkerYOffset);
    EXPECT_TRUE(Step(1).Stand->Ring().cloth->enabled());

    // Turns the start time back into a number and formats the sum like the journal: with t0 at
    // 1.0000, at(0.25) gives 1.2500.
    const auto at = [&](double t) { return fmt::format("{:.4f}", std::stod(t0) + t); };
    // The next ball comes 0.2 s of real time after the connection, to within a frame.
    const auto ball = std::find_if(rig.journal.begin(), rig.journal.end(),
                                   [](const std::string& l) { return l.ends_with("ball in hand"); });
    ASSERT_NE(ball, rig.journal.end());
    // std::stod stops after the leading number, so it reads the time from the whole line. The
    // expected delay is 2.0 + 0.25 + 0.2 = 2.45 s.
    EXPECT_NEAR(std::stod(*ball) - std::stod(t0), kJump + 0.25 + 0.2, LevelRig::kFrame);
    // The ball's time is known only to within a frame, so its line is taken out before the exact
    // comparison.
    rig.journal.erase(ball);
    EXPECT_EQ(rig.journal, (testing::Journal{
                               t0 + " ending step, clear 0",
                               at(0.25) + " stand out S0",
                               at(0.75) + " jump",
                               at(1.5) + " hidden calls",
                               at(1.5) + " hidden O0",
                               at(kJump + 0.25) + " starting step 1",
                               at(2.75) + " show-up calls",
                               at(2.75) + " shown O1",
                           }));
    EXPECT_EQ(controller->ActiveStepPlayerColumn.get(), Step(0).Column.get());
    ExpectNear(rig.targeting->TargetPos(), Vector3(0, LevelRig::kRingHeight, 14));
    EXPECT_FLOAT_EQ(Height(Step(2).Stand->transform()), -20.0f) << "only the next step rises";
}

// With a jump of 1 s, the jump plus 0.25 s ends at 1.25 s, before the columns move at 1.75 s. The
// connection waits for the later of the two, and the check one frame earlier shows that it does
// not come too soon.
TEST_F(LevelStepsControllerTest, AJumpShorterThanTheFixedWaitsConnectsWhenTheColumnsMove) {
    Start({6, 8}, 1.0f);
    rig.journal.clear();
    const double t0 = rig.engine.time().time;
    Score(0);
    rig.Seconds(1.75 - LevelRig::kFrame);
    EXPECT_FALSE(LoggedEnding("starting step 1"));
    rig.Frame();
    EXPECT_EQ(rig.journal.back(), fmt::format("{:.4f} starting step 1", t0 + 1.75));
}

// Two complete changes, each done within 3 s, bring the third and last step into play. Scoring
// there raises ending step and last ring at once, while last step ended follows after the jump
// time plus 0.25 s.
TEST_F(LevelStepsControllerTest, TheLastRingEndsTheLevelAfterTheFinishIsFramed) {
    platform::LogCapture log;
    Start();
    Score(0);
    rig.Seconds(3.0);
    Score(1);
    rig.Seconds(3.0);
    rig.journal.clear();

    const double t0 = rig.engine.time().time;
    Score(2, true);
    EXPECT_EQ(rig.journal, (testing::Journal{Now() + " ending step, clear 1", Now() + " last ring"}));
    rig.Seconds(kJump + 0.25 - LevelRig::kFrame);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "Finished!"));
    rig.Frame();
    EXPECT_EQ(rig.journal.back(), fmt::format("{:.4f} last step ended", t0 + kJump + 0.25));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Finished!"));
    rig.Seconds(1.0);
    // The finish framing: the light and the character have turned.
    EXPECT_TRUE(SameRotation(rig.light->transform().localRotation(),
                             platform::math::Euler(rig.light->finishRotation)));
    EXPECT_TRUE(SameRotation(built.Player->transform().localRotation(), platform::math::Euler({0, 45, 0})));
    rig.Seconds(5.0);
    EXPECT_EQ(std::count_if(rig.journal.begin(), rig.journal.end(),
                            [](const std::string& l) { return l.ends_with("last step ended"); }),
              1);
    // One ball at the start and one after each of the two changes make three.
    EXPECT_EQ(Balls().respawns, 3) << "no ball after the finish";
}

// No step becomes active here, so starting step is not raised and Init goes straight to the
// finish. The key press afterwards shows that G has no step to end.
TEST_F(LevelStepsControllerTest, ALevelWithoutStepsIsFinishedAtInit) {
    platform::LogCapture log;
    Start({});
    EXPECT_EQ(rig.journal, (testing::Journal{"0.0000 init done", "0.0000 last step ended"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Finished!"));
    rig.engine.keyboard().QueueKeyDown(platform::Key::G);
    rig.Seconds(1.0);
    EXPECT_EQ(Balls().respawns, 0);
    EXPECT_EQ(rig.journal.size(), 2u) << "nothing to change";
}

TEST_F(LevelStepsControllerTest, KeyGRunsAStepChangeClearWhileHIsHeld) {
    Start();
    platform::Keyboard& keys = rig.engine.keyboard();
    // H goes down a frame ahead of G, so it already counts as held when G is read.
    keys.QueueKeyDown(platform::Key::H);
    rig.Frame();
    keys.QueueKeyDown(platform::Key::G);
    rig.Frame();
    EXPECT_EQ(rig.journal.back(), Now() + " ending step, clear 1");
    // Both keys are released so that the later press of G is a new one and comes without H, which
    // gives clear 0.
    keys.QueueKeyUp(platform::Key::G);
    keys.QueueKeyUp(platform::Key::H);
    rig.Seconds(3.0);
    EXPECT_EQ(ActiveStep(), 1) << "the change runs as for a scored ring";

    keys.QueueKeyDown(platform::Key::G);
    rig.Frame();
    EXPECT_EQ(rig.journal.back(), Now() + " ending step, clear 0");
}

// Key G and the ring in either order, in the step change the other started: the step ends once.
struct RaceCase {
    const char* name;
    bool keyFirst;
    // Seconds from the first to the second, within the 0.25 s the stand stays in play.
    double gap;
};

// GoogleTest finds this overload through the namespace of RaceCase and prints the name in failures
// instead of the raw bytes.
void PrintTo(const RaceCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelStepsControllerRaceTest : public LevelStepsControllerTest,
                                     public ::testing::WithParamInterface<RaceCase> {
protected:
    // A queued key is read when a frame runs, so one frame passes before the release is queued.
    // The release waits for the frame after it.
    void PressG() {
        rig.engine.keyboard().QueueKeyDown(platform::Key::G);
        rig.Frame();
        rig.engine.keyboard().QueueKeyUp(platform::Key::G);
    }
    int Count(std::string_view ending) const {
        return static_cast<int>(
            std::count_if(rig.journal.begin(), rig.journal.end(),
                          [ending](const std::string& l) { return l.ends_with(ending); }));
    }
};

TEST_P(LevelStepsControllerRaceTest, TheStepEndsOnceAndTheNextIsConnectedOnce) {
    Start({6, 8});
    rig.Seconds(1.0);
    const auto both = [&](int step) {
        if (GetParam().keyFirst) {
            PressG();
            rig.Seconds(GetParam().gap);
            Score(step);
        } else {
            Score(step);
            rig.Seconds(GetParam().gap);
            PressG();
        }
    };
    both(0);
    rig.Seconds(3.0);
    // Whichever comes first sets the clear value: 1 from the ring, 0 from G without H. Counting
    // both values lets one check serve both orders.
    EXPECT_EQ(Count("ending step, clear 1") + Count("ending step, clear 0"), 1);
    EXPECT_EQ(Count("starting step 1"), 1);
    EXPECT_EQ(ActiveStep(), 1);
    EXPECT_EQ(Balls().respawns, 2);

    // Step 1 is the last of the two, so this round checks the finish: it too is reported once and
    // brings no third ball.
    both(1);
    rig.Seconds(3.0);
    EXPECT_EQ(Count("last ring"), 1);
    EXPECT_EQ(Count("last step ended"), 1);
    EXPECT_EQ(Balls().respawns, 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, LevelStepsControllerRaceTest,
                         ::testing::Values(RaceCase{"KeyThenRingInTheSameFrame", true, 0.0},
                                           RaceCase{"KeyThenRing", true, 0.2},
                                           RaceCase{"RingThenKeyInTheSameFrame", false, 0.0},
                                           RaceCase{"RingThenKey", false, 0.2},
                                           RaceCase{"RingThenKeyLate", false, 2.0}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) { return info.param.name; });

TEST_F(LevelStepsControllerTest, KeysOfARunWithoutDiagnosticKeysDoNothing) {
    // The run's setting comes from the project scope, above the level's.
    platform::Scope project(rig.engine, "Project");
    project.Bind<Core::DiagnosticKeys>().FromAsset(
        std::make_shared<const Core::DiagnosticKeys>(Core::DiagnosticKeys{false}));
    project.Start();
    platform::Scope levelScope(rig.engine, "Level", &project);
    levelScope.Bind<TargetingSystem>().FromInstance(*rig.targeting);
    levelScope.Bind<CamerasController>().FromInstance(*rig.camerasController);
    levelScope.Bind<GameSceneLight>().FromInstance(*rig.light);
    levelScope.Start();
    {
        // This batch closes before Init, whereas Start keeps its batch open through Init. The
        // controller is injected from levelScope instead of the rig's scope, and endings are
        // counted rather than written to the journal.
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& object = rig.engine.CreateObject("LevelStepsController");
        controller = &object.AddComponent<LevelStepsController>();
        controller->jumpDurationOverDistance = platform::Curve::Constant(kJump);
        levelScope.InjectTree(object);
    }
    level = rig.Level({6, 8});
    built = rig.builder->BuildLevel(level);
    controller->Init(built);
    int endings = 0;
    controller->OnEndingStep.Subscribe([&](bool) { ++endings; });

    platform::Keyboard& keys = rig.engine.keyboard();
    // H and G together would end the step with clear 1, and 3 s is long enough for a full change
    // to show.
    keys.QueueKeyDown(platform::Key::H);
    keys.QueueKeyDown(platform::Key::G);
    rig.Seconds(3.0);
    EXPECT_EQ(endings, 0);
    EXPECT_EQ(ActiveStep(), 0);

    Score(0);
    EXPECT_EQ(endings, 1) << "the ring still ends its step";
}

}  // namespace
}  // namespace VALMOR::LevelServices
