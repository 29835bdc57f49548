#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace platform {

// Plays a shared AnimatorController with this object's own parameter values and, per layer, its
// current state. The engine's AnimationSystem advances it once a frame (after tweens, before
// LateUpdate): transitions are taken, time moves on, and animation events call the
// AnimationEventReceivers on this object. Enabling it (or activating its object) starts every layer
// afresh in its default state with the parameters at their defaults.
//
// Normalised time counts passes of the state's clip since the state was entered (1.5 = half-way
// through the second pass); it keeps growing after a non-looping clip's end, whose pose then holds.
// An event fires once in each pass, in the frame whose time reaches it; entering a state at time t
// (a transition enters at 0) leaves events before t unfired and fires one at exactly t. A state being
// blended out after a transition still moves for the pose but fires no events.
class Animator final : public Component {
public:
    // A parameter named by its text or by AnimatorController::StringToHash of it.
    struct ParameterKey {
        ParameterKey(std::string_view name) : hash(AnimatorController::StringToHash(name)), name(name) {}
        ParameterKey(const char* name) : ParameterKey(std::string_view(name)) {}
        ParameterKey(const std::string& name) : ParameterKey(std::string_view(name)) {}
        ParameterKey(int hash) : hash(hash) {}
        int hash;
        std::string_view name;  // empty when given as a hash
    };

    // What a pose is drawn from on one layer: the current state's clip and where in one pass of it
    // playback is (0..1: wrapped for a looping clip, clamped otherwise), and during a transition with
    // a duration the state being left, `weight` being how far the blend toward the current clip is.
    struct LayerSample {
        const AnimationClip* clip = nullptr;  // absent without a controller or states
        float clipTime = 0.0f;
        const AnimationClip* fromClip = nullptr;
        float fromClipTime = 0.0f;
        float weight = 1.0f;
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Restarts every layer in its default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. An unknown name, or one of another type, logs a warning and changes nothing (reads
    // give 0 / false). A trigger stays set until a transition that needs it is taken, or until it is
    // reset.
    void SetTrigger(ParameterKey key);
    void ResetTrigger(ParameterKey key);
    void SetFloat(ParameterKey key, float value);
    float GetFloat(ParameterKey key) const;
    void SetBool(ParameterKey key, bool value);
    bool GetBool(ParameterKey key) const;
    void SetInteger(ParameterKey key, int value);
    int GetInteger(ParameterKey key) const;

    // Jumps into the state at once, at normalisedTime (not below 0), without a blend. An unknown state
    // or layer logs a warning and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalisedTime = 0.0f);

    // Empty without a controller or for an unknown layer.
    const std::string& CurrentStateName(int layer = 0) const;
    float CurrentNormalisedTime(int layer = 0) const;
    LayerSample Sample(int layer = 0) const;

    // Seconds of one pass of the controller's clip of that name; an unknown name logs an error and
    // gives -1.
    float ClipLength(std::string_view clip) const;

    // Multiplies every state's own speed; a negative value counts as 0 (playback holds).
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // Advance by real rather than scaled frame time, so slow motion does not stretch it.
    bool updatesUnscaled() const { return updatesUnscaled_; }
    void SetUpdatesUnscaled(bool unscaled) { updatesUnscaled_ = unscaled; }

    // Moves playback on by `seconds` before speed (the AnimationSystem calls it once a frame): per
    // layer, first a transition whose conditions hold (any-state ones before the current state's),
    // then time runs, taking the current state's exit-time transitions where they fall (at most 8
    // a frame). Negative seconds count as 0.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int state = -1;
        double time = 0.0;        // normalised, since the state was entered
        double eventsFrom = 0.0;  // events at normalised times above this are still due
        int fromState = -1;       // being blended out, or -1
        double fromTime = 0.0;
        float blendElapsed = 0.0f;
        float blendDuration = 0.0f;
        std::uint32_t entries = 0;  // counts state entries, so that an event handler's Play is noticed
    };
    using Transition = AnimatorController::Transition;
    using ParameterType = AnimatorController::ParameterType;

    void Restart();
    void AdvanceLayer(int layer, double seconds);
    void AdvanceBlend(int layer, double seconds);
    const Transition* FindConditionTransition(int layer) const;
    bool Holds(const Transition& transition) const;
    void Take(int layer, const Transition& transition);
    void Enter(int layer, int state, double normalisedTime, float blendDuration);
    // False when a handler changed this animator's state or switched it off; the layer then stops.
    bool FireEvents(int layer, const AnimationClip& clip, double after, double upTo);
    void Dispatch(const AnimationClip::Event& event, const AnimationClip& clip);
    double StateRate(int layer, int state) const;
    int FindParameter(const ParameterKey& key, ParameterType type) const;
    bool ValidLayer(int layer) const;
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per controller parameter; ints are whole, bools and triggers 0 or 1
    std::vector<LayerRun> layers_;
    std::uint32_t generation_ = 0;  // counts restarts
    float speed_ = 1.0f;
    bool updatesUnscaled_ = false;
};

}  // namespace platform
