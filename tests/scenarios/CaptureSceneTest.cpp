/*
 * Runs the capture scene through ScenarioGame and samples the engine after each frame step of a
 * 720-pass loop. Throws and respawns are counted by event handlers, while limp spells and ball
 * drops are found by comparing the polled state with that of the pass before. The counters are
 * judged after the loop, together with the captured log, which must hold no error line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/Scenes.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Creatives/CharacterRagdoll.h"
#include "game/Creatives/Cr_ReleaseTheBall.h"
#include "game/PlayerSystems/Player.h"
#include "game/StandSystems/Ring.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneGraph.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace scenarios {
namespace {

// The recording scene on the headless engine for a few rounds: the character throws and gets its next
// ball, the dropped balls go through the ring, the body falls limp onto its column and stands up again,
// and nothing goes wrong on the way.
TEST(CaptureSceneTest, PlaysItsRoundsWithoutFault) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    ScenarioGame game(dir.Path());
    game.Start(content::SceneIndex::kCapture);
    game.Frames(2);
    platform::Engine& engine = game.engine();
    auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    auto* ragdoll = engine.FindObjectOfType<VALMOR::Creatives::CharacterRagdoll>();
    auto* release = engine.FindObjectOfType<VALMOR::Creatives::Cr_ReleaseTheBall>();
    auto* ring = engine.FindObjectOfType<VALMOR::StandSystems::Ring>();
    ASSERT_TRUE(player && ragdoll && release && ring);
    platform::Transform* torso = nullptr;
    // The scan does not stop at a match, so with several objects of this name the last one in the
    // list is used.
    for (const auto& object : engine.objects().objects())
        if (object->name() == "Torso") torso = &object->transform();
    ASSERT_NE(torso, nullptr);

    int throws = 0;
    int respawns = 0;
    player->BallManager().OnBallWasThrown.Subscribe([&](VALMOR::BallSystems::Ball&) { ++throws; });
    player->BallManager().OnBallRespawned.Subscribe([&](VALMOR::BallSystems::Ball&) { ++respawns; });
    // Read once: the crossing checks below hold only while the ring stays where it is.
    const platform::Vector3 ringAt = ring->transform().position();
    int drops = 0;
    int dropsThroughTheRing = 0;
    int limpSpells = 0;
    bool wasLimp = false;
    // Starts at the largest float so that the first limp sample replaces it. If the body never
    // goes limp, the final comparison with the standing height fails.
    float lowestTorso = std::numeric_limits<float>::max();
    float standingTorso = 0.0f;
    platform::Ref<VALMOR::BallSystems::Ball> dropped;
    // Doubles as a flag: positive while the crossing is still awaited, zero once it has been
    // judged. A ball let go below the ring gives a negative value and is never counted as through.
    float droppedAbove = 0.0f;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        game.Frames(1);
        const bool limp = ragdoll->InRagdollState();
        if (limp && !wasLimp) {
            ++limpSpells;
            standingTorso = torso->position().y;
        }
        if (limp) lowestTorso = std::min(lowestTorso, torso->position().y);
        // The pose is checked two frames after the limp state ends, so the rig has had time to
        // take the torso back.
        if (!limp && wasLimp) {
            game.Frames(2);
            EXPECT_NEAR(torso->position().y, standingTorso, 0.3f) << "posed by the rig again";
        }
        wasLimp = limp;
        // A dropped ball goes through the ring's opening when it crosses the ring's height inside it.
        VALMOR::BallSystems::Ball* ball = release->ball.get();
        // A ball counts as dropped in the first pass that finds its body no longer kinematic;
        // comparing it with the last one keeps it from counting again.
        if (ball && !(dropped == ball) && !ball->rb->isKinematic()) {
            dropped = ball;
            droppedAbove = ball->RootHeight() - ringAt.y;
            ++drops;
        }
        if (dropped && droppedAbove > 0.0f) {
            const platform::Vector3 at = dropped->rb->position();
            if (at.y < ringAt.y) {
                // Only the horizontal distance matters: offsets of 0.1 and 0.2 give about 0.22 and
                // pass, 0.2 and 0.25 give about 0.32 and do not.
                const float off = glm::length(platform::Vector2(at.x - ringAt.x, at.z - ringAt.z));
                if (off < 0.3f) ++dropsThroughTheRing;
                droppedAbove = 0.0f;
            }
        }
    }
    EXPECT_GE(throws, 2);
    // The last throw may come just before the loop ends, so its respawn gets up to 60 more frames.
    EXPECT_TRUE(game.RunUntil([&] { return respawns >= throws; }, 60))
        << "every throw is followed by a ball in the hand";
    EXPECT_GE(drops, 2);
    EXPECT_EQ(dropsThroughTheRing, drops);
    EXPECT_EQ(log.Count("RELEASE THE BALL"), drops);
    EXPECT_GE(limpSpells, 2);
    EXPECT_LT(lowestTorso, standingTorso - 0.4f) << "the limp body falls";
    EXPECT_GT(lowestTorso, -0.1f) << "onto its column";
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace scenarios
