#include "platform/tweens/Sequence.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tweens/Tweens.h"

namespace platform {

Sequence::Sequence(Tweens& owner, const GameObject& link)
    : Tween(owner, link, 0.0f), elements_(owner.TakeElements()) {
    SetEase(Ease::Linear);
}

Sequence::~Sequence() {
    owner_->ReturnElements(std::move(elements_));
}

Sequence& Sequence::Append(Tween& tween) {
    if (!Accepts(tween)) return *this;
    appendStart_ = duration_;
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    if (!Accepts(tween)) return *this;
    Place(appendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    if (!Accepts(tween)) return *this;
    Place(std::max(0.0, static_cast<double>(time)), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (AcceptsElements()) SetDuration(duration_ + std::max(0.0, static_cast<double>(seconds)));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!AcceptsElements()) return *this;
    const double shift = std::max(0.0, static_cast<double>(seconds));
    for (Element& element : elements_) element.start += shift;
    appendStart_ += shift;
    SetDuration(duration_ + shift);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (!AcceptsElements()) return *this;
    Element element;
    element.start = std::max(0.0, static_cast<double>(time));
    element.callback = std::move(callback);
    Add(std::move(element));
    return *this;
}

bool Sequence::AcceptsElements() const {
    if (!started_ && !dead_) return true;
    Log::Error("Sequence: elements can only be added before the sequence starts playing");
    return false;
}

bool Sequence::Accepts(const Tween& tween) const {
    if (!AcceptsElements()) return false;
    if (&tween == this || tween.owner_ != owner_) {
        Log::Error("Sequence: a sequence takes tweens of its own manager other than itself");
        return false;
    }
    if (tween.dead_ || tween.sequence_ || tween.elapsed_ > 0.0 || tween.started_) {
        Log::Error("Sequence: a tween joins one sequence, before it has been updated");
        return false;
    }
    return true;
}

void Sequence::Place(double time, Tween& tween) {
    tween.sequence_ = this;
    Element element;
    element.start = time + tween.delay_;
    element.span = tween.SequenceSpan();
    element.tween = &tween;
    Add(std::move(element));
}

void Sequence::Add(Element element) {
    SetDuration(std::max(duration_, element.start + element.span));
    const auto at = std::upper_bound(elements_.begin(), elements_.end(), element.start,
                                     [](double start, const Element& e) { return start < e.start; });
    elements_.insert(at, std::move(element));
}

void Sequence::Apply(float eased, double linear) {
    // Unwarped, the clock is taken in full precision so that callbacks land in the frame that reaches them.
    const double progress = HasLinearEase() ? linear : std::clamp(static_cast<double>(eased), 0.0, 1.0);
    MoveTo(progress * duration_);
}

void Sequence::MoveTo(double time) {
    const bool forward = time >= cursor_;
    cursor_ = time;
    // Callbacks cannot add elements (the sequence has started), so references into elements_ hold.
    if (forward) {
        for (Element& element : elements_) {
            if (element.tween) {
                Drive(element, time);
            } else if (!element.fired && element.start <= time + kTimeEpsilon) {
                element.fired = true;
                element.callback();
            }
            if (dead_) return;
        }
        return;
    }
    // Backward, latest first, so that of two tweens on one value the earlier one is applied last.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->tween) Drive(*it, time);
        if (dead_) return;
    }
    // Back at the start (also when an outer sequence rewinds this one): the next forward pass fires again.
    if (time <= kTimeEpsilon) Rearm();
}

void Sequence::Rearm() {
    for (Element& element : elements_) element.fired = false;
}

void Sequence::Drive(Element& element, double time) {
    Tween& tween = *element.tween;
    if (tween.dead_) return;
    if (!tween.LinkAlive()) {
        tween.Kill(false);
        return;
    }
    if (time + kTimeEpsilon < element.start) {
        // Before its slot: a tween already played is put back to its start (a yoyo on its way back).
        if (element.applied > 0.0) {
            element.applied = 0.0;
            tween.Seek(0.0);
        }
        return;
    }
    double local = std::clamp(time - element.start, 0.0, element.span);
    if (element.span - local <= kTimeEpsilon) local = element.span;
    // A tween holds its value outside the part of the timeline it covers: no setter call then.
    if (local == element.applied) return;
    const bool ends = local == element.span && element.applied < element.span;
    element.applied = local;
    tween.Seek(local);
    if (ends && !tween.dead_) tween.EndInSequence();
}

void Sequence::OnLoopBegin() {
    if (loopType() == LoopType::Restart) {
        // Back to the start, latest first, as the backward pass of a yoyo would leave things.
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
            if (!it->tween || it->tween->dead_ || it->applied <= 0.0) continue;
            it->applied = 0.0;
            it->tween->Seek(0.0);
            if (dead_) return;
        }
        cursor_ = 0.0;
    }
    if (!PlaysBackward()) Rearm();
}

void Sequence::OnDeath() {
    for (Element& element : elements_) {
        if (!element.tween) continue;
        Tween& tween = *element.tween;
        // Released first: the manager frees an element only once its sequence no longer holds it.
        tween.sequence_ = nullptr;
        if (!tween.dead_) tween.Die(false);
    }
}

}  // namespace platform
