#pragma once

#include <vector>

#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenFunctions.h"

namespace platform {

// A timeline of tweens and callbacks, played as one tween (linear ease unless set otherwise; the ease
// then warps the whole timeline). Elements are added before the sequence starts playing; a tween
// joins with the settings it has then (its delay shifts it within its slot, an endless one counts as
// one loop) and from then on is driven by this sequence only: its start value is captured when the
// sequence first reaches it, its OnComplete runs when the sequence first passes its end, and it dies
// with the sequence. A tween whose own linked object goes is killed alone; the rest plays on.
// Callbacks fire once per forward pass, when the clock reaches their time (one at 0 fires at the
// first update); a yoyo's backward passes replay the tweens only.
class Sequence final : public Tween {
public:
    // One entry of the timeline: a tween, or a callback.
    struct Element {
        double start = 0.0;
        double span = 0.0;       // seconds it occupies; 0 for callbacks
        Tween* tween = nullptr;  // null for callbacks
        TweenCallback callback;
        double applied = -1.0;  // local time last applied to the tween; negative: never reached
        bool fired = false;     // the callback ran in this forward pass
    };

    Sequence(Tweens& owner, const GameObject& link);
    // Hands its timeline's storage back to the manager, for the next sequence.
    ~Sequence() override;

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // Starts together with the element last appended or joined (at 0 if there is none).
    Sequence& Join(Tween& tween);
    // At `time` seconds from the start of the timeline, whatever else is there.
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    bool Accepts(const Tween& tween) const;
    bool AcceptsElements() const;
    void Place(double time, Tween& tween);
    void Add(Element element);
    void Begin() override {}
    void Apply(float eased, double linear) override;
    void OnLoopBegin() override;
    void OnDeath() override;
    void MoveTo(double time);
    void Rearm();
    void Drive(Element& element, double time);

    std::vector<Element> elements_;  // by start time; equal starts keep the order they were added in
    double appendStart_ = 0.0;       // start of the element last appended or joined
    double cursor_ = 0.0;            // timeline time last applied
};

}  // namespace platform
