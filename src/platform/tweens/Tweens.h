#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenFunctions.h"
#include "platform/tweens/ValueTween.h"

namespace platform {

class GameObject;
struct Time;

// The engine's tweens, sequences and delayed calls. Update (frame step 5) advances each by the
// frame's scaled or unscaled delta. A tween's clock starts when it is made: one made earlier in the
// frame (in a fixed step, in a component's Update) is started by that frame's Update without its
// delta, which was spent before the tween existed, so a delayed call of 1 s runs exactly 1 s of
// frames later wherever it was made. One made during Update (in a callback) first advances at the
// next Update, by that frame's whole delta, and so does one made after Update.
// RemoveDead (after the end-of-frame destruction) kills what is linked to destroyed objects and
// frees what has ended. Tweens are freed only there, so a Tween& stays valid until the end of the
// frame in which the tween ends; keep a TweenHandle beyond that. Callbacks may make, kill and
// complete any tween. Freeing the manager runs no callbacks.
//
// Updating a running tween allocates nothing and makes one virtual call (Apply). The memory of freed
// tweens and sequences' timelines is kept for the next tweens, and a life's memory comes back (see
// LifeAllocator) when its last handle lets go, so once play has made a few of each kind, making
// tweens allocates nothing either.
class Tweens {
public:
    explicit Tweens(Time& time);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A tween from the getter's value (read when it starts playing) to `end` over `duration` seconds.
    ValueTween<float>& To(const GameObject& link, TweenGetter<float> getter, TweenSetter<float> setter,
                          float end, float duration);
    ValueTween<Vector2>& To(const GameObject& link, TweenGetter<Vector2> getter, TweenSetter<Vector2> setter,
                            const Vector2& end, float duration);
    ValueTween<Vector3>& To(const GameObject& link, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                            const Vector3& end, float duration);
    ValueTween<Color>& To(const GameObject& link, TweenGetter<Color> getter, TweenSetter<Color> setter,
                          const Color& end, float duration);
    // The shortest way round.
    ValueTween<Quaternion>& To(const GameObject& link, TweenGetter<Quaternion> getter,
                               TweenSetter<Quaternion> setter, const Quaternion& end, float duration);

    Sequence& CreateSequence(const GameObject& link);

    // `callback` after `seconds` of game time (real time with realTime). Even with 0 seconds it runs at
    // an Update, never inside this call. With loops it runs at the end of every loop.
    Tween& DelayedCall(const GameObject& link, float seconds, TweenCallback callback, bool realTime = false);

    // Any other kind of tween: T's constructor takes the manager first, then `args`.
    template <class T, class... Args>
    T& Add(Args&&... args);

    // Every tween that has not ended (elements of sequences included). Returns how many top-level
    // tweens (not elements of a sequence) it ended.
    int KillAll(bool complete = false);
    // Every tween linked to `link`; elements go with their sequence when it is linked there too.
    int Kill(const GameObject& link, bool complete = false);
    // Tweens that have not ended, elements of sequences included.
    int ActiveCount() const;

    // Kills the tweens whose linked object has gone, then advances the rest.
    void Update();
    // Frees the tweens that have ended. With `objectsDestroyed` (objects went since the last call)
    // it first kills the tweens linked to them, so nothing dead is left to the next Update. Not from
    // inside a tween callback.
    void RemoveDead(bool objectsDestroyed);

private:
    friend class Tween;     // counts its own end, takes a life
    friend class Sequence;  // takes and returns its timeline

    // Memory freed tweens of one size leave.
    struct FreeBlocks {
        std::size_t bytes;
        std::vector<void*> blocks;
    };
    void* TakeBlock(std::size_t bytes);
    void ReturnBlock(std::size_t bytes, void* block);
    std::shared_ptr<TweenLife> TakeLife(Tween& tween);
    std::vector<Sequence::Element> TakeElements();
    void ReturnElements(std::vector<Sequence::Element> elements);
    // Ends the tween's life and keeps what it leaves.
    void Free(std::unique_ptr<Tween> tween);

    // Whether this frame's Update is still to come, so a tween made now must not take its delta.
    bool UpdateStillToCome() const;

    template <class T>
    ValueTween<T>& MakeValue(const GameObject& link, TweenGetter<T> getter, TweenSetter<T> setter,
                             const T& end, float duration);

    Time* time_;
    // Before tweens_: the tweens freed with the manager still return their timelines.
    std::vector<FreeBlocks> freeBlocks_;
    std::vector<std::vector<Sequence::Element>> freeElements_;
    std::vector<std::unique_ptr<Tween>> tweens_;  // in creation order
    std::size_t ended_ = 0;  // tweens that ended since the last sweep; a steady frame sweeps nothing
    int updatedFrame_ = 0;   // Time::frameCount of the latest Update; 0 before the first frame
};

template <class T, class... Args>
T& Tweens::Add(Args&&... args) {
    T* made = nullptr;
    if (void* block = TakeBlock(sizeof(T))) {
        try {
            made = new (block) T(*this, std::forward<Args>(args)...);
        } catch (...) {
            ReturnBlock(sizeof(T), block);
            throw;
        }
    } else {
        made = new T(*this, std::forward<Args>(args)...);
    }
    made->bytes_ = sizeof(T);
    made->madeBeforeUpdate_ = UpdateStillToCome();
    tweens_.emplace_back(made);
    return *made;
}

}  // namespace platform
