/*
 * Holds the tweens in one list, steps the top-level ones each frame and recycles the memory of
 * those that have ended. Add appends a tween, Update advances it, and ending only marks it dead;
 * RemoveDead later destroys it and files its block under its size for the next Add. As nothing
 * leaves the list before that sweep, the loops that run callbacks go by index up to the count at
 * entry, which stays valid while callbacks append.
 */
#include "platform/tweens/Tweens.h"

#include "platform/engine/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/LifeAllocator.h"

namespace platform {

Tweens::Tweens(Time& time) : time_(&time) {}

// The kept blocks hold no objects, so only their memory is released. Tweens still in the list are
// destroyed afterwards, with the members.
Tweens::~Tweens() {
    for (FreeBlocks& free : freeBlocks_) {
        for (void* block : free.blocks) ::operator delete(block);
    }
}

void* Tweens::TakeBlock(std::size_t bytes) {
    for (FreeBlocks& free : freeBlocks_) {
        // Only an exact size match is reused, since the block is later filed under the size of the
        // new object.
        if (free.bytes != bytes || free.blocks.empty()) continue;
        void* block = free.blocks.back();
        free.blocks.pop_back();
        return block;
    }
    return nullptr;
}

void Tweens::ReturnBlock(std::size_t bytes, void* block) {
    for (FreeBlocks& free : freeBlocks_) {
        if (free.bytes == bytes) {
            free.blocks.push_back(block);
            return;
        }
    }
    // The first block of this size opens its own list, so there is one list per distinct size.
    freeBlocks_.push_back({bytes, {block}});
}

std::shared_ptr<TweenLife> Tweens::TakeLife(Tween& tween) {
    // The memory of a life no handle keeps any more comes back to the allocator's list.
    return std::allocate_shared<TweenLife>(LifeAllocator<TweenLife>(), TweenLife{&tween});
}

std::vector<Sequence::Element> Tweens::TakeElements() {
    // With nothing spare the caller gets a vector without capacity, which allocates when it first
    // grows.
    if (freeElements_.empty()) return {};
    std::vector<Sequence::Element> elements = std::move(freeElements_.back());
    freeElements_.pop_back();
    return elements;
}

void Tweens::ReturnElements(std::vector<Sequence::Element> elements) {
    if (elements.capacity() == 0) return;
    // Clearing keeps the capacity, which is what makes the vector worth storing.
    elements.clear();
    freeElements_.push_back(std::move(elements));
}

void Tweens::Free(std::unique_ptr<Tween> owned) {
    // Released from the pointer, which would otherwise give the memory back to the heap.
    Tween* tween = owned.release();
    const std::size_t bytes = tween->bytes_;
    // The cast finds the start of the whole object, which is the address that was allocated even
    // if the Tween part lies further in. It and the size must be read before the destructor runs.
    void* block = dynamic_cast<void*>(tween);
    tween->~Tween();
    ReturnBlock(bytes, block);
}

template <class T>
ValueTween<T>& Tweens::MakeValue(const GameObject& link, TweenGetter<T> getter, TweenSetter<T> setter,
                                 const T& end, float duration) {
    return Add<ValueTween<T>>(link, std::move(getter), std::move(setter), end, duration);
}

ValueTween<float>& Tweens::To(const GameObject& link, TweenGetter<float> getter, TweenSetter<float> setter,
                              float end, float duration) {
    return MakeValue(link, std::move(getter), std::move(setter), end, duration);
}

ValueTween<Vector2>& Tweens::To(const GameObject& link, TweenGetter<Vector2> getter,
                                TweenSetter<Vector2> setter, const Vector2& end, float duration) {
    return MakeValue(link, std::move(getter), std::move(setter), end, duration);
}

ValueTween<Vector3>& Tweens::To(const GameObject& link, TweenGetter<Vector3> getter,
                                TweenSetter<Vector3> setter, const Vector3& end, float duration) {
    return MakeValue(link, std::move(getter), std::move(setter), end, duration);
}

ValueTween<Color>& Tweens::To(const GameObject& link, TweenGetter<Color> getter, TweenSetter<Color> setter,
                              const Color& end, float duration) {
    return MakeValue(link, std::move(getter), std::move(setter), end, duration);
}

ValueTween<Quaternion>& Tweens::To(const GameObject& link, TweenGetter<Quaternion> getter,
                                   TweenSetter<Quaternion> setter, const Quaternion& end, float duration) {
    return MakeValue(link, std::move(getter), std::move(setter), end, duration);
}

Sequence& Tweens::CreateSequence(const GameObject& link) {
    return Add<Sequence>(link);
}

Tween& Tweens::DelayedCall(const GameObject& link, float seconds, TweenCallback callback, bool realTime) {
    Sequence& call = CreateSequence(link);
    // The wait is an interval on the timeline and not a SetDelay, which is waited out only once;
    // this way each loop waits again.
    call.AppendInterval(seconds).AppendCallback(std::move(callback));
    call.SetUpdate(realTime);
    return call;
}

int Tweens::KillAll(bool complete) {
    int ended = 0;
    // Tweens made by the callbacks of this kill survive it.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        // Tested at each index, so a tween that an earlier callback has ended is neither killed
        // again nor counted.
        if (tween.dead_ || tween.sequence_) continue;
        tween.Kill(complete);
        ++ended;
    }
    return ended;
}

int Tweens::Kill(const GameObject& link, bool complete) {
    int ended = 0;
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead_ || !(tween.link_ == &link)) continue;
        // Such an element ends with its sequence, which this loop kills and counts itself. An
        // element linked here in a sequence linked elsewhere is killed alone.
        if (tween.sequence_ && tween.sequence_->link_ == &link) continue;
        tween.Kill(complete);
        ++ended;
    }
    return ended;
}

int Tweens::ActiveCount() const {
    int active = 0;
    for (const auto& tween : tweens_) active += tween->dead_ ? 0 : 1;
    return active;
}

bool Tweens::UpdateStillToCome() const {
    // The numbers differ from the start of a frame until its Update and match after it. Add stores
    // the answer in the new tween.
    return time_->frameCount != updatedFrame_;
}

void Tweens::Update() {
    const double scaled = time_->deltaTime;
    const double unscaled = time_->unscaledDeltaTime;
    // Set before the loop, so tweens made by its callbacks count as made after the Update and take
    // the next frame's whole delta.
    updatedFrame_ = time_->frameCount;
    // By index and up to the count at entry: callbacks may add tweens, which wait for the next Update.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead_ || tween.sequence_) continue;
        // Checked before advancing, so the setter is not called for an object that is gone.
        if (!tween.LinkAlive()) {
            tween.Kill(false);
            continue;
        }
        if (tween.madeBeforeUpdate_) {
            tween.madeBeforeUpdate_ = false;
            // A step of zero still starts a tween without delay: its start value is read and
            // fraction 0 applied, and one of zero duration already ends a loop.
            tween.Advance(0.0);
            continue;
        }
        tween.Advance(tween.unscaled_ ? unscaled : scaled);
    }
}

void Tweens::RemoveDead(bool objectsDestroyed) {
    if (objectsDestroyed) {
        for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
            Tween& tween = *tweens_[i];
            if (!tween.dead_ && !tween.LinkAlive()) tween.Kill(false);
        }
    }
    if (ended_ == 0) return;
    ended_ = 0;
    // An element is freed with its sequence, which holds it until it ends.
    std::size_t kept = 0;
    // Closes the gaps in place and keeps creation order: of A dead, B, C dead, D, the first two
    // slots end up holding B and D, and the list shrinks to 2.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->dead_ && !tweens_[i]->sequence_) {
            Free(std::move(tweens_[i]));
        } else {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

}  // namespace platform
