#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "content/Scenes.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace scenarios {
namespace {

// Everything a run leaves behind: the scene (names and poses of every object) and the files it wrote.
struct RunResult {
    std::size_t sceneHash = 0;
    int objects = 0;
    std::string journal;
    std::string prefs;
};

RunResult PlayTwoLevels(const std::filesystem::path& dataDirectory) {
    ScenarioGame game(dataDirectory);
    EXPECT_TRUE(game.BootToFirstLevel());
    game.level()->StartGameplay();
    game.Frames(37);
    game.level()->PreEndLevel(true);
    game.level()->EndLevel();
    EXPECT_TRUE(game.RunUntilLevelLoaded(1));
    game.Frames(20);
    game.session().FlushStore();

    RunResult result;
    std::hash<std::string> hash;
    for (const auto& object : game.engine().objects().objects()) {
        const platform::Vector3 p = object->transform().position();
        const std::string line = object->name() + ":" + std::to_string(p.x) + "," + std::to_string(p.y) +
                                 "," + std::to_string(p.z) + ":" +
                                 std::to_string(object->activeInHierarchy());
        result.sceneHash = result.sceneHash * 31 + hash(line);
        ++result.objects;
    }
    result.journal = support::ReadText(dataDirectory / "analytics.jsonl");
    result.prefs = support::ReadText(dataDirectory / "prefs.json");
    return result;
}

TEST(DeterminismTest, TwoRunsOfTheSameInputLeaveTheSameSceneAndFiles) {
    platform::ScratchDirectory first;
    platform::ScratchDirectory second;
    const RunResult a = PlayTwoLevels(first.Path());
    const RunResult b = PlayTwoLevels(second.Path());
    EXPECT_GT(a.objects, 0);
    EXPECT_EQ(a.objects, b.objects);
    EXPECT_EQ(a.sceneHash, b.sceneHash);
    EXPECT_FALSE(a.journal.empty());
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_FALSE(a.prefs.empty());
    EXPECT_EQ(a.prefs, b.prefs);
}

// After the physics of every fixed step: the pose and velocity of each ball, folded into one FNV-1a
// hash.
class BallStepHash final : public platform::EngineSystem {
public:
    void PhysicsStep(platform::Engine& engine, float) override {
        for (const auto& object : engine.objects().objects()) {
            if (!object->activeInHierarchy()) continue;
            const auto* ball = object->GetComponent<VALMOR::BallSystems::Ball>();
            if (!ball || !ball->rb) continue;
            const platform::Rigidbody& body = *ball->rb;
            const platform::Quaternion rotation = body.rotation();
            Add(body.position());
            Add({rotation.x, rotation.y, rotation.z});
            Add(rotation.w);
            Add(body.velocity());
            Add(body.angularVelocity());
            ++ballSteps_;
        }
        ++steps_;
    }

    std::uint64_t value() const { return hash_; }
    int steps() const { return steps_; }
    // Steps of one ball: a step with two balls counts twice.
    int ballSteps() const { return ballSteps_; }

private:
    void Add(const platform::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        for (int byte = 0; byte < 4; ++byte) {
            hash_ ^= (bits >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }

    std::uint64_t hash_ = 0xcbf29ce484222325u;
    int steps_ = 0;
    int ballSteps_ = 0;
};

// The built-in player on the fixture content, as `hoops --headless --autoplay` plays it: a skill that
// misses now and then, so that rims, boards and the floor are hit too.
struct HashedBotRun {
    explicit HashedBotRun(const std::filesystem::path& dataDirectory) : game(dataDirectory) {
        game.engine().AddSystem(hash);
        app::Autoplayer bot(0.6, 7);
        game.Start(content::SceneIndex::kBoot);
        finished = game.RunUntil(
            [&] {
                tally.Follow(game.engine());
                bot.Tick(game.engine());
                return tally.counts().levelEnds() >= 5;
            },
            60 * 60 * 4);
        game.engine().RemoveSystem(hash);
    }
    BallStepHash hash;
    app::RunTally tally;
    ScenarioGame game;
    bool finished = false;
};

// Any change to how the game plays changes this hash. When that change is meant, update the stored
// values below to the ones the failure reports, and say why in the commit.
constexpr std::uint64_t kStoredBallHash = 0x5edf997b550333f0;
constexpr int kStoredBallSteps = 3839;

TEST(DeterminismTest, TheBotsBallFlightsHashToTheStoredValue) {
    platform::ScratchDirectory dir;
    const HashedBotRun run(dir.Path());
    ASSERT_TRUE(run.finished);
    ASSERT_GT(run.hash.ballSteps(), 0);
    EXPECT_TRUE(run.hash.value() == kStoredBallHash && run.hash.ballSteps() == kStoredBallSteps)
        << fmt::format(
               "The bot's ball flights changed: hash 0x{:016x} over {} ball steps ({} fixed steps, "
               "{} throws); stored 0x{:016x} over {}. If the game is meant to play differently now, "
               "set kStoredBallHash to 0x{:016x} and kStoredBallSteps to {} in "
               "tests/scenarios/DeterminismTest.cpp.",
               run.hash.value(), run.hash.ballSteps(), run.hash.steps(), run.tally.counts().throws,
               kStoredBallHash, kStoredBallSteps, run.hash.value(), run.hash.ballSteps());
}

}  // namespace
}  // namespace scenarios
