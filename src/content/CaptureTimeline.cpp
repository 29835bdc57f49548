/*
 * Plays one recording round after another as nested coroutines: IE_Rounds awaits IE_Throw, which
 * awaits IE_Drag, and each caller goes on when the inner one is done. The throw goes through the
 * touch input as a finger's would, while the drop and the ragdoll are driven directly. HangBall
 * has to come before the cue is started, since it gives the release helper the ball to drop.
 */
#include "content/CaptureTimeline.h"

#include <cstdint>

#include "game/AnimationStarter.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/Creatives/CharacterRagdoll.h"
#include "game/Creatives/Cr_ReleaseTheBall.h"
#include "game/PlayerSystems/DragGesture.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/StandSystems/Ring.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/routines/NextFrame.h"
#include "platform/routines/Seconds.h"

namespace content {

namespace {
// Apart from the window's mouse and touches, which use the low ids.
constexpr int kFinger = 9;
constexpr int kDragFrames = 10;
constexpr int kHoldFrames = 6;
constexpr int kSettleFrames = 3;
}  // namespace

void CaptureTimeline::Start() {
    StartRoutine(IE_Rounds());
}

platform::Routine CaptureTimeline::IE_Rounds() {
    for (;;) {
        co_await IE_Throw();
        // With the default pauses a round lasts 1.2 + 0.6 + 1.2 + 1.6 + 0.8 = 5.4 seconds beyond
        // its throw.
        co_await platform::Seconds{afterThrow};
        HangBall();
        co_await platform::Seconds{hangTime};
        releaseCue->StartAnimation();
        co_await platform::Seconds{afterDrop};
        ragdoll->RagdollON();
        co_await platform::Seconds{limpTime};
        ragdoll->RagdollOFF();
        co_await platform::Seconds{afterLimp};
    }
}

platform::Routine CaptureTimeline::IE_Throw() {
    // A finger can miss its throw, over a screen still covered at the start for one; it tries again.
    const std::int32_t before = player->PlayerThrow().TotalThrows();
    while (player->PlayerThrow().TotalThrows() == before) {
        while (!userInput->InputAllowed()) co_await platform::NextFrame{};
        co_await IE_Drag();
        // The input hears of the release a frame or two later.
        for (int frame = 0; frame < kSettleFrames; ++frame) co_await platform::NextFrame{};
    }
}

platform::Routine CaptureTimeline::IE_Drag() {
    platform::TouchInput& touch = engine().touch();
    VALMOR::PlayerSystems::DragGesture drag(kFinger, kDragFrames);
    drag.Press(
        touch, engine().screen(), *userInput,
        VALMOR::PlayerSystems::PlayerThrow::PowerOnTheAimPoint(player->PlayerThrow().GetLevelStepDistance()));
    co_await platform::NextFrame{};
    // Each step gets a frame of its own, the last one too, so the drag is complete before the hold
    // begins.
    for (bool done = false; !done;) {
        done = drag.Step(touch);
        co_await platform::NextFrame{};
    }
    for (int frame = 0; frame < kHoldFrames; ++frame) co_await platform::NextFrame{};
    drag.Release(touch);
}

void CaptureTimeline::HangBall() {
    // Nothing hangs on the first round. Later the previous round's ball has to go first, because
    // its reference is overwritten below.
    if (VALMOR::BallSystems::Ball* previous = _hung.get())
        VALMOR::BallSystems::BallManager::DiscardBall(*previous, 0.0f);
    platform::GameObject& object = container->Instantiate(*ballTemplate, &release->transform());
    _hung = object.GetComponent<VALMOR::BallSystems::Ball>();
    // Set anew each round, or the helper would still refer to the discarded ball.
    release->ball = _hung;
    if (VALMOR::StandSystems::Ring* ring = release->ring.get(); ring && _hung && _hung->MainSphereCollider())
        ring->SetBallColliderForCloth(*_hung->MainSphereCollider());
}

}  // namespace content
