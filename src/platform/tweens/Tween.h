#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/TweenFunctions.h"

namespace platform {

class GameObject;
class Sequence;
class Tween;
class Tweens;

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every other loop plays backward, the ease mirrored in time
};

// Shared by a tween and its handles; cleared when the manager frees the tween.
struct TweenLife {
    Tween* tween = nullptr;
};

// One animation on the tween clock, made and owned by Tweens. It waits out its delay, captures its
// start value (Begin), then plays `duration` seconds per loop. It ends exactly once: completed
// (end value applied, OnComplete, then OnKill) or killed (OnKill only). It is killed when its linked
// object is destroyed or marked for destruction. Settings return the tween for chaining and should be
// made before it starts playing; a tween put into a Sequence is driven by that sequence only.
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Used as given, ends included; an empty function restores the last standard ease.
    Tween& SetEase(TweenEase ease);
    Tween& SetDelay(float seconds);
    // count -1 loops endlessly; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time and so keep going at timeScale 0.
    Tween& SetUpdate(bool unscaled);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(TweenCallback callback);
    // After every loop, the last included (before OnComplete).
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // complete: jump to the final value (the end of an endless tween's forward pass) and run
    // OnComplete before OnKill. Nothing happens to a tween that has already ended.
    void Kill(bool complete = false);
    bool IsActive() const { return !dead_; }
    // Active and past its delay (its start value is captured).
    bool IsPlaying() const { return !dead_ && started_; }

    const std::shared_ptr<TweenLife>& life() const { return life_; }

protected:
    // Frame deltas are floats, so sixty frames of 1/60 s may sum a hair short of a second: times
    // closer than this count as reached. Far below any frame.
    static constexpr double kTimeEpsilon = 1e-5;

    Tween(Tweens& owner, const GameObject& link, float duration);

    bool relative() const { return relative_; }
    bool HasLinearEase() const { return !customEase_ && ease_ == Ease::Linear; }
    LoopType loopType() const { return loopType_; }
    bool PlaysBackward() const { return loopType_ == LoopType::Yoyo && loop_ % 2 == 1; }
    void SetDuration(double seconds) { duration_ = seconds; }

    // Once, when the tween starts playing: after its delay, or when its sequence reaches it.
    virtual void Begin() = 0;
    // Sets the animated value. `eased` may leave 0..1 with overshooting eases; `linear` is the
    // progress through the loop. Both are already mirrored on a yoyo's way back.
    virtual void Apply(float eased, double linear) = 0;
    // A loop after the first begins.
    virtual void OnLoopBegin() {}
    // The tween has ended; its callbacks other than OnKill have run.
    virtual void OnDeath() {}

private:
    friend class Sequence;
    friend class Tweens;

    bool LinkAlive() const;
    bool IsLastLoop() const { return loops_ > 0 && loop_ >= loops_ - 1; }
    // Loops played inside a sequence, where an endless tween counts once.
    int SequenceLoops() const { return loops_ > 0 ? loops_ : 1; }
    double SequenceSpan() const { return duration_ * SequenceLoops(); }

    // Top-level clock step, seconds.
    void Advance(double dt);
    // Sequence drive: `played` seconds into the tween's loops (its delay is the sequence's business).
    void Seek(double played);
    // The sequence passed this element's end.
    void EndInSequence();
    void Start();
    void ApplyAt(double fraction);
    void GoToEnd();
    void EndLoop();
    void NextLoop();
    void FireStepComplete();
    void Finish();
    void Die(bool completed);

    Tweens* owner_;
    std::size_t bytes_ = 0;  // size of the whole object, for the manager's reuse of its memory
    Ref<const GameObject> link_;
    std::shared_ptr<TweenLife> life_;
    Sequence* sequence_ = nullptr;

    Ease ease_ = Ease::OutQuad;
    TweenEase customEase_;
    TweenCallback onComplete_;
    TweenCallback onStepComplete_;
    TweenCallback onKill_;

    double duration_;
    double delay_ = 0.0;
    double elapsed_ = 0.0;  // clock seconds since the first update, delay included
    std::int64_t loop_ = 0;
    int loops_ = 1;  // -1: endless
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool relative_ = false;
    bool started_ = false;
    bool dead_ = false;
    bool loopEndFired_ = false;      // OnStepComplete ran for the current loop
    bool madeBeforeUpdate_ = false;  // made in this frame before its Update: starts without its delta
};

}  // namespace platform
