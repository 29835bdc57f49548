/*
 * Follows a ball contact through the invoker to the spawner and checks which contacts give a coin
 * burst, where it appears and which sound it plays. Start wires a ball to a scope with or without
 * a bound spawner, Box makes colliders with chosen markers, and Touch delivers a contact straight
 * to the ball. Bursts then finds the results by name among the engine's objects. Start must come
 * first in each test, since it creates the ball and the invoker.
 */
#include "game/Money/MoneyParticlesSpawnInvoker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "game/BallSystems/BallRig.h"
#include "game/Money/MoneyParticlesSpawner.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/Sound/TestSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneGraph.h"
#include "support/ExpectNear.h"

namespace VALMOR {
namespace {

using platform::Vector3;
using platform::testing::ExpectNear;

constexpr const char* kNoSpawner =
    "MoneyParticlesSpawner was not injected in the ball's MoneyParticlesSpawnInvoker!";

// A ball whose invoker is injected from a level-like scope, which binds a spawner placed and turned
// away from the origin unless told not to.
class MoneyParticlesSpawnInvokerTest : public ::testing::Test {
protected:
    // Without the binding the spawner object still exists, but the invoker cannot get it from the
    // scope. The scope is bound and started before Construct is called through it.
    void Start(bool bindSpawner = true) {
        platform::GameObject& spawnerObject = rig.engine.CreateObject("MoneyParticlesSpawner");
        // A parent that is moved and turned exposes a burst placed in local instead of world
        // space: one meant for the origin would end up at the spawner.
        spawnerObject.transform().SetPositionAndRotation({3.0f, -2.0f, 7.0f},
                                                         platform::math::Euler({0.0f, 90.0f, 0.0f}));
        spawner = &spawnerObject.AddComponent<MoneyParticlesSpawner>();
        spawner->particlePrefab = &burst;
        if (bindSpawner) scope.Bind<MoneyParticlesSpawner>().FromInstance(*spawner);
        scope.Start();

        parts = rig.MakeBall({0.0f, 2.0f, 0.0f});
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        auto& invoker = parts.root->AddComponent<MoneyParticlesSpawnInvoker>();
        // Set before Construct runs, within the batch that also adds the invoker.
        invoker.ball = *parts.ball;
        scope.Call(&invoker, &MoneyParticlesSpawnInvoker::Construct);
    }

    platform::Collider& Box(bool money, bool breaker) {
        platform::GameObject& object = rig.engine.CreateObject("Box");
        auto& box = object.AddComponent<platform::BoxCollider>();
        auto& marker = object.AddComponent<BallSystems::BallCollisionBehaviour>();
        marker.IsMoneyRewardGiver = money;
        marker.IsClearShotBreaker = breaker;
        return box;
    }

    // Calls the ball's collision handler directly with only the collider filled in, so no physics
    // step is needed and each call is exactly one contact.
    void Touch(platform::Collider& other) {
        platform::Collision collision;
        collision.collider = &other;
        parts.ball->OnCollisionEnter(collision);
    }

    // The first test reads the result by index, so it relies on the engine listing objects in the
    // order they were created.
    std::vector<platform::GameObject*> Bursts() {
        std::vector<platform::GameObject*> found;
        for (const auto& object : rig.engine.objects().objects())
            if (object->name() == "CoinBurst") found.push_back(object.get());
        return found;
    }

    platform::LogCapture log;
    BallSystems::test::BallRig rig;
    // Takes the rig's engine, so it must be declared after the rig.
    platform::Scope scope{rig.engine, "Level"};
    platform::Template burst{"CoinBurst", [](platform::Engine& e) -> platform::GameObject& {
                                 platform::GameObject& root = e.CreateObject("CoinBurst");
                                 // The prefab's own tilt must not survive: the burst is expected
                                 // upright, with forward along z and up along y.
                                 root.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
                                 return root;
                             }};
    MoneyParticlesSpawner* spawner = nullptr;
    BallSystems::test::BallParts parts;
};

TEST_F(MoneyParticlesSpawnInvokerTest, EveryMoneyGiverContactBurstsWhereTheBallIs) {
    Start();
    platform::Collider& giver = Box(true, false);
    Touch(giver);
    // Moving the ball between two touches shows that the position is read at each contact and not
    // kept from the first.
    parts.root->transform().SetPosition({1.0f, 4.0f, -2.0f});
    Touch(giver);

    const std::vector<platform::GameObject*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 2u) << "the same giver twice bursts twice";
    ExpectNear(bursts[0]->transform().position(), Vector3(0.0f, 2.0f, 0.0f));
    ExpectNear(bursts[1]->transform().position(), Vector3(1.0f, 4.0f, -2.0f));
    for (platform::GameObject* b : bursts) {
        EXPECT_EQ(b->transform().parent(), &spawner->transform()) << "goes with the level";
        ExpectNear(b->transform().forward(), Vector3(0.0f, 0.0f, 1.0f));
        ExpectNear(b->transform().up(), Vector3(0.0f, 1.0f, 0.0f));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MoneyParticlesSpawnInvokerTest, EachBurstTicksAndARunOfCoinsClimbs) {
    Start();
    platform::GameObject& soundsObject = rig.engine.CreateObject("SoundsPlayer");
    auto& source = soundsObject.AddComponent<platform::AudioSource>();
    auto& sounds = soundsObject.AddComponent<Sound::SoundsPlayer>();
    sounds.audioSource = source;
    Sound::SetTestSounds(sounds);
    // Handed over directly, since the level scope here has no binding for a sounds player.
    spawner->Construct(&sounds);
    platform::Collider& giver = Box(true, false);
    Touch(giver);
    Touch(giver);
    // An unmarked contact must not add a third coin to the run.
    Touch(Box(false, false));
    std::vector<std::string> coins;
    // Keeps only clips whose name begins with coin, since rfind with position 0 tests the prefix.
    // The cast to a reference throws if the engine has some other audio backend.
    for (const auto& play :
         dynamic_cast<platform::RecordingAudioBackend&>(rig.engine.audio().backend()).plays())
        if (play.clip.name().rfind("coin", 0) == 0) coins.push_back(play.clip.name());
    EXPECT_EQ(coins, (std::vector<std::string>{"coin-0", "coin-1"}));
}

TEST_F(MoneyParticlesSpawnInvokerTest, OtherContactsShowNothing) {
    Start();
    // First a marker that is no money giver, then a collider with no marker at all; neither may
    // give a burst or a log line.
    Touch(Box(false, true));
    platform::GameObject& unmarked = rig.engine.CreateObject("Unmarked");
    Touch(unmarked.AddComponent<platform::BoxCollider>());
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MoneyParticlesSpawnInvokerTest, WithoutASpawnerEachGiverContactWarns) {
    Start(false);
    platform::Collider& giver = Box(true, false);
    Touch(giver);
    // A plain contact between the two giver contacts: the count of 2 shows that the warning comes
    // once per giver contact, not once per ball or per touch.
    Touch(Box(false, false));
    Touch(giver);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(log.Count(kNoSpawner), 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, kNoSpawner));
}

}  // namespace
}  // namespace VALMOR
