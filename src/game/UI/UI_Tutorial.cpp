/*
 * Runs the hint with two flags and delayed calls. A touch hides it and sets _inTouch; a release
 * clears that flag and schedules another showing, until the first throw sets _trowDone for good.
 * Start hides the hint, subscribes, then schedules the first showing.
 */
#include "game/UI/UI_Tutorial.h"

#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Canvas.h"

namespace VALMOR::UI {

void UI_Tutorial::Construct(PlayerSystems::UserInput& input, LevelServices::LevelStepsController& steps) {
    userInput = input;
    levelStepsController = steps;
}

void UI_Tutorial::Start() {
    StopTutorial();
    _touchStarted = userInput->OnTouchStarted.Subscribe(this, [this] { AtTouchStarted(); });
    // Every release, a tap's too: a touch that set no power raises no OnTouchEnded, and the hint must
    // come back after it all the same.
    _touchReleased = userInput->OnTouchReleased.Subscribe(this, [this] { AtTouchEnded(); });
    PlayerSystems::PlayerThrow& thrower = levelStepsController->Player().PlayerThrow();
    _playerThrow = thrower;
    // This hides nothing by itself; it makes later releases and pending calls do nothing.
    _startedThrow = thrower.OnStartedThrow.Subscribe(this, [this] { _trowDone = true; });
    SchedulePlay();
}

void UI_Tutorial::OnDestroy() {
    // The input and the thrower are checked separately, as either may already be gone.
    if (auto* input = userInput.get()) {
        input->OnTouchStarted.Unsubscribe(_touchStarted);
        input->OnTouchReleased.Unsubscribe(_touchReleased);
    }
    if (auto* thrower = _playerThrow.get()) thrower->OnStartedThrow.Unsubscribe(_startedThrow);
}

void UI_Tutorial::AtTouchStarted() {
    _inTouch = true;
    StopTutorial();
}

void UI_Tutorial::AtTouchEnded() {
    // A release with no recorded touch schedules nothing. After a throw _inTouch stays set, which
    // no longer matters because _trowDone already blocks the hint.
    if (!_inTouch || _trowDone) return;
    _inTouch = false;
    SchedulePlay();
}

void UI_Tutorial::SchedulePlay() {
    engine().tweens().DelayedCall(
        gameObject(), startDelay, [this] { PlayTutorial(); }, true);
}

void UI_Tutorial::PlayTutorial() {
    // The state may have changed since scheduling: with a 2 s delay, a touch at 1.5 s still held
    // at 2 s makes this call do nothing, and its release schedules the next.
    if (_trowDone || _inTouch) return;
    canvas->SetEnabled(true);
    animator->gameObject().SetActive(true);
}

void UI_Tutorial::StopTutorial() {
    animator->gameObject().SetActive(false);
    canvas->SetEnabled(false);
}

}  // namespace VALMOR::UI
