/*
 * Turns clock time into a loop number and a fraction of that loop, and ends the tween exactly
 * once. A top-level tween is driven by Advance, which adds up deltas, and a sequence element by
 * Seek, which is given a position; both call Start first, move loop_ forward and pass a 0..1
 * fraction to ApplyAt. Setters, eases and callbacks may kill the tween while it runs, so dead_ is
 * tested again before a step goes on. Die sets dead_ and tells the manager there is something to
 * free.
 */
#include "platform/tweens/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"

namespace platform {

namespace {

// Runs a once-only callback: it is emptied first, so a callback that ends its own tween again
// finds nothing left to run.
void RunOnce(TweenCallback& callback) {
    if (!callback) return;
    TweenCallback run = std::move(callback);
    callback = nullptr;
    run();
}

}  // namespace

// TakeLife only stores the address, so it can be handed a tween still under construction. A
// negative duration becomes 0.
Tween::Tween(Tweens& owner, const GameObject& link, float duration)
    : owner_(&owner),
      link_(link),
      life_(owner.TakeLife(*this)),
      duration_(std::max(0.0, static_cast<double>(duration))) {}

Tween::~Tween() {
    // Handles that outlive the tween read it gone.
    if (life_) life_->tween = nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // ApplyAt prefers the custom ease, so it has to go for the standard one to count.
    customEase_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(TweenEase ease) {
    customEase_ = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count is stored as -1 and 0 becomes 1, so loops_ is never 0.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (dead_) return;
    if (complete) {
        // A tween still in its delay has no start value yet, and the end value may depend on it.
        if (!started_) Start();
        if (!dead_) GoToEnd();
        if (!dead_) FireStepComplete();
        // A callback above may have ended the tween already; a second Die would count it twice.
        if (dead_) return;
    }
    Die(complete);
}

bool Tween::LinkAlive() const {
    const GameObject* object = link_.get();
    return object && !object->IsPendingDestroy();
}

void Tween::Advance(double dt) {
    elapsed_ += dt;
    if (!started_) {
        if (elapsed_ + kTimeEpsilon < delay_) return;
        Start();
        if (dead_) return;
    }
    if (duration_ <= 0.0) {
        // Every loop takes no time: a finite tween ends now, an endless one ends a loop per update.
        if (loops_ > 0) {
            Finish();
            return;
        }
        EndLoop();
        if (!dead_) NextLoop();
        return;
    }
    // The tolerance can start a tween a hair before its delay is over, which would make this
    // negative.
    const double played = std::max(0.0, elapsed_ - delay_);
    // One long frame may cross several loops. With a delay of 0.5, a duration of 1, three loops
    // and elapsed_ at 2.7, played is 2.2: loops 0 and 1 end here, and loop 2 is applied at 0.2.
    while (played + kTimeEpsilon >= static_cast<double>(loop_ + 1) * duration_) {
        if (IsLastLoop()) {
            Finish();
            return;
        }
        EndLoop();
        if (dead_) return;
        NextLoop();
        if (dead_) return;
    }
    ApplyAt(std::clamp((played - static_cast<double>(loop_) * duration_) / duration_, 0.0, 1.0));
}

void Tween::Seek(double played) {
    if (!started_) {
        Start();
        if (dead_) return;
    }
    if (duration_ <= 0.0) {
        // Straight to the last loop, whose number decides which way a yoyo ends.
        loop_ = SequenceLoops() - 1;
        ApplyAt(1.0);
        return;
    }
    const auto last = static_cast<std::int64_t>(SequenceLoops() - 1);
    // Capped so that the exact end stays in the last loop: three loops of 1 s at played 3 give
    // loop 2 at fraction 1, not loop 3 at 0.
    const auto target =
        std::min(last, static_cast<std::int64_t>(std::floor((played + kTimeEpsilon) / duration_)));
    while (loop_ < target) {
        ApplyAt(1.0);
        if (dead_) return;
        ++loop_;
        OnLoopBegin();
        if (dead_) return;
    }
    loop_ = target;
    ApplyAt(std::clamp((played - static_cast<double>(loop_) * duration_) / duration_, 0.0, 1.0));
}

// Leaves the tween undead and OnKill unrun. OnComplete is emptied by running, so a later Die
// cannot run it again.
void Tween::EndInSequence() {
    FireStepComplete();
    if (!dead_) RunOnce(onComplete_);
}

void Tween::Start() {
    // Set before Begin, so a getter that completes this tween does not start it a second time.
    started_ = true;
    Begin();
}

void Tween::ApplyAt(double fraction) {
    // A quarter into a backward loop gives 0.75, and the ease is read there too, which mirrors it
    // in time.
    const double linear = PlaysBackward() ? 1.0 - fraction : fraction;
    const auto x = static_cast<float>(linear);
    Apply(customEase_ ? customEase_(x) : Evaluate(ease_, x), linear);
}

void Tween::GoToEnd() {
    // A yoyo of two loops ends on loop 1, played backward, so back at its start value. An endless
    // tween has no last loop and takes the forward end whatever loop it is in.
    if (loops_ > 0) {
        loop_ = loops_ - 1;
        ApplyAt(1.0);
    } else {
        Apply(customEase_ ? customEase_(1.0f) : 1.0f, 1.0);
    }
}

void Tween::EndLoop() {
    ApplyAt(1.0);
    if (!dead_) FireStepComplete();
}

void Tween::NextLoop() {
    ++loop_;
    loopEndFired_ = false;
    OnLoopBegin();
}

void Tween::FireStepComplete() {
    if (loopEndFired_) return;
    loopEndFired_ = true;
    if (!onStepComplete_) return;
    // Moved out while it runs so that it may replace itself; moving a function never allocates.
    TweenCallback run = std::move(onStepComplete_);
    // Left empty so that the test after the call can tell a newly set callback, which is kept,
    // from none, where the old one goes back for the next loop.
    onStepComplete_ = nullptr;
    run();
    if (!onStepComplete_) onStepComplete_ = std::move(run);
}

void Tween::Finish() {
    GoToEnd();
    if (!dead_) FireStepComplete();
    if (!dead_) Die(true);
}

void Tween::Die(bool completed) {
    // Set before any callback runs, so a Kill from inside one returns at once.
    dead_ = true;
    ++owner_->ended_;
    if (completed) RunOnce(onComplete_);
    OnDeath();
    RunOnce(onKill_);
}

}  // namespace platform
