/*
 * Plays an AnimatorController on one object: setters write parameter values, Advance moves each
 * layer through its states, and Sample reports clip times and blend weight. Within a step a layer
 * first tries transitions without an exit time, then moves its blend, then plays the state and
 * follows exit-time transitions, firing events on the way. Event handlers can restart the animator
 * or change its state in the middle of this, so generation_ and the layer's entries count are
 * compared after each event.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Normalised time by which a frame may fall short of an event or exit time and still reach it, so
// that frames meant to land on it exactly are not lost to rounding.
constexpr double kReach = 1e-5;
// Bounds the loop when states leave at once in a ring, for example with exit times of 0. After the
// eighth hop the rest of the frame's time is dropped.
constexpr int kMaxExitHopsPerFrame = 8;

using ConditionMode = AnimatorController::ConditionMode;
using ParameterType = AnimatorController::ParameterType;

const char* WithArticle(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "a float";
        case ParameterType::Int:
            return "an int";
        case ParameterType::Bool:
            return "a bool";
        case ParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

// At time 2.25 a looping clip is at 0.25 of its third pass, while a non-looping one holds its end
// at 1.
float ClipTime(double normalisedTime, bool loop) {
    if (loop) return static_cast<float>(normalisedTime - std::floor(normalisedTime));
    return static_cast<float>(std::clamp(normalisedTime, 0.0, 1.0));
}

// The first time above `after` at which a state reaches its exit time.
double NextExitCrossing(float exitTime, double after, bool loop) {
    // A looping state passes an exit time below 1 in every pass: for 0.75 after 2.1, floor(1.35) +
    // 1 = 2 gives 2.75. The max keeps the result from landing in a pass before the first. Other
    // exit times are reached once, and infinity stands for no further crossing.
    if (loop && exitTime < 1.0f) return exitTime + std::max(0.0, std::floor(after - exitTime) + 1.0);
    return exitTime > after ? exitTime : std::numeric_limits<double>::infinity();
}

// CurrentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoName;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

void Animator::Restart() {
    // Tells an Advance further up the call stack that the layers and values it was working on have
    // been rebuilt.
    ++generation_;
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    // Layers must have their slots before Enter, which indexes into them.
    layers_.resize(controller_->layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int state = controller_->layers()[i].defaultState;
        if (state >= 0) Enter(static_cast<int>(i), state, 0.0, 0.0f);
    }
}

// Each enabling starts over from the default states and parameter values; parameters set before it
// are lost.
void Animator::OnEnable() {
    Restart();
    engine().animation().Add(*this);
}

void Animator::OnDisable() {
    engine().animation().Remove(*this);
}

std::string Animator::Describe() const {
    return "Animator on '" + gameObject().name() + "'";
}

int Animator::FindParameter(const ParameterKey& key, ParameterType type) const {
    const std::string shown = key.name.empty() ? "#" + std::to_string(key.hash) : std::string(key.name);
    if (!controller_) {
        Log::Warning(Describe() + " has no controller: parameter '" + shown + "' ignored");
        return -1;
    }
    const int index = controller_->FindParameter(key.hash);
    const auto* parameter = index >= 0 ? &controller_->parameters()[index] : nullptr;
    // The lookup goes by hash alone. When the key carries a name it has to match as well, so a
    // hash collision counts as a missing parameter and does not change another one.
    if (!parameter || (!key.name.empty() && parameter->name != key.name)) {
        Log::Warning(Describe() + ": parameter '" + shown + "' does not exist");
        return -1;
    }
    if (parameter->type != type) {
        Log::Warning(Describe() + ": parameter '" + parameter->name + "' is " + WithArticle(parameter->type) +
                     ", not " + WithArticle(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(ParameterKey key) {
    // Parameters of all types share one array of numbers. A trigger stays at 1 until a transition
    // that tests it is taken, or until ResetTrigger or a restart.
    if (const int i = FindParameter(key, ParameterType::Trigger); i >= 0) values_[i] = 1.0f;
}

void Animator::ResetTrigger(ParameterKey key) {
    if (const int i = FindParameter(key, ParameterType::Trigger); i >= 0) values_[i] = 0.0f;
}

void Animator::SetFloat(ParameterKey key, float value) {
    if (const int i = FindParameter(key, ParameterType::Float); i >= 0) values_[i] = value;
}

float Animator::GetFloat(ParameterKey key) const {
    const int i = FindParameter(key, ParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

void Animator::SetBool(ParameterKey key, bool value) {
    if (const int i = FindParameter(key, ParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(ParameterKey key) const {
    const int i = FindParameter(key, ParameterType::Bool);
    return i >= 0 && values_[i] != 0.0f;
}

void Animator::SetInteger(ParameterKey key, int value) {
    // Whole numbers are exact up to 16777216 in magnitude; beyond that the float may round, as
    // 16777217 becomes 16777216.
    if (const int i = FindParameter(key, ParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}

int Animator::GetInteger(ParameterKey key) const {
    const int i = FindParameter(key, ParameterType::Int);
    return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}

bool Animator::ValidLayer(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size());
}

void Animator::Play(std::string_view state, int layer, float normalisedTime) {
    if (!controller_) {
        Log::Warning(Describe() + " has no controller: cannot play '" + std::string(state) + "'");
        return;
    }
    const int index = controller_->FindState(layer, state);
    if (index < 0) {
        Log::Warning(Describe() + ": no state '" + std::string(state) + "' on layer " +
                     std::to_string(layer));
        return;
    }
    // A negative or non-finite start becomes 0. There is no upper bound, so 2.5 starts a looping
    // clip halfway through its third pass. Blend duration 0 switches at once.
    Enter(layer, index, std::isfinite(normalisedTime) ? std::max(0.0f, normalisedTime) : 0.0f, 0.0f);
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (!ValidLayer(layer) || layers_[layer].state < 0) return kNoName;
    return controller_->layers()[layer].states[layers_[layer].state].name;
}

float Animator::CurrentNormalisedTime(int layer) const {
    return ValidLayer(layer) ? static_cast<float>(layers_[layer].time) : 0.0f;
}

Animator::LayerSample Animator::Sample(int layer) const {
    LayerSample sample;
    if (!ValidLayer(layer) || layers_[layer].state < 0) return sample;
    const LayerRun& run = layers_[layer];
    const auto& states = controller_->layers()[layer].states;
    sample.clip = &controller_->clips()[states[run.state].clip];
    sample.clipTime = ClipTime(run.time, sample.clip->loop());
    if (run.fromState >= 0) {
        sample.fromClip = &controller_->clips()[states[run.fromState].clip];
        sample.fromClipTime = ClipTime(run.fromTime, sample.fromClip->loop());
        // Share of the state being entered: 0.1 s into a 0.4 s blend gives 0.25. Enter sets
        // fromState only with a positive duration, so the division is defined.
        sample.weight = std::clamp(run.blendElapsed / run.blendDuration, 0.0f, 1.0f);
    }
    return sample;
}

float Animator::ClipLength(std::string_view clip) const {
    const int index = controller_ ? controller_->FindClip(clip) : -1;
    if (index < 0) {
        Log::Error(Describe() + ": no animation clip named '" + std::string(clip) + "'");
        return -1.0f;
    }
    return controller_->clips()[index].length();
}

void Animator::SetSpeed(float speed) {
    // Negative speeds become 0, so playback can stand still but not run backwards.
    speed_ = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
}

double Animator::StateRate(int layer, int state) const {
    const auto& s = controller_->layers()[layer].states[state];
    const float factor = s.speedParameter >= 0 ? values_[s.speedParameter] : 1.0f;
    const double speed = static_cast<double>(s.speed) * factor;
    if (!(speed > 0.0)) return 0.0;
    return speed / controller_->clips()[s.clip].length();
}

// Conditions are joined by "and", so a transition without conditions holds at once.
bool Animator::Holds(const Transition& transition) const {
    for (const auto& c : transition.conditions) {
        const float v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                holds = v == 0.0f;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

const Animator::Transition* Animator::FindConditionTransition(int layer) const {
    const auto& l = controller_->layers()[layer];
    const int current = layers_[layer].state;
    // Any-state transitions go ahead of the state's own, and within each list the first that holds
    // wins.
    for (const Transition& t : l.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == current) continue;
        if (Holds(t)) return &t;
    }
    for (const Transition& t : l.states[current].transitions) {
        // Transitions with an exit time are left to AdvanceLayer, which knows when playback
        // reaches them.
        if (!t.exitTime && Holds(t)) return &t;
    }
    return nullptr;
}

void Animator::Take(int layer, const Transition& transition) {
    // Triggers are used up only when a transition is taken, so one whose other conditions fail
    // stays set. Values are shared by the layers, so a later layer no longer sees a trigger that
    // an earlier one used in this frame.
    for (const auto& c : transition.conditions) {
        if (controller_->parameters()[c.parameter].type == ParameterType::Trigger)
            values_[c.parameter] = 0.0f;
    }
    Enter(layer, transition.destination, 0.0, transition.duration);
}

void Animator::Enter(int layer, int state, double normalisedTime, float blendDuration) {
    LayerRun& run = layers_[layer];
    if (blendDuration > 0.0f && run.state >= 0) {
        // The state being left becomes the blend source at its present time. A blend still running
        // is cut short, as only one source is kept.
        run.fromState = run.state;
        run.fromTime = run.time;
        run.blendElapsed = 0.0f;
        run.blendDuration = blendDuration;
    } else {
        run.fromState = -1;
    }
    run.state = state;
    run.time = normalisedTime;
    // The event window excludes its lower edge, so it starts just before the entry time; otherwise
    // an event at exactly 0 would be missed.
    run.eventsFrom = normalisedTime - kReach;
    // Counted on re-entry of the same state too, which a comparison of state indices would not
    // notice.
    ++run.entries;
}

void Animator::AdvanceBlend(int layer, double seconds) {
    LayerRun& run = layers_[layer];
    if (run.fromState < 0) return;
    run.blendElapsed += static_cast<float>(seconds);
    if (run.blendElapsed >= run.blendDuration) {
        run.fromState = -1;
        return;
    }
    // The source goes on playing under the blend, but its events no longer fire, since FireEvents
    // is given the current state's clip.
    run.fromTime += seconds * StateRate(layer, run.fromState);
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    const double scaled =
        std::isfinite(seconds) ? std::max(0.0f, seconds) * static_cast<double>(speed_) : 0.0;
    // Keeps the clips alive should an event handler swap the controller.
    const std::shared_ptr<const AnimatorController> playing = controller_;
    const std::uint32_t generation = generation_;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), scaled);
        // After a restart the layers are new and start moving in the next step; a disabled
        // animator stops at once.
        if (generation != generation_ || !isActiveAndEnabled()) return;
    }
}

void Animator::AdvanceLayer(int layer, double seconds) {
    if (layers_[layer].state < 0) return;
    // Done before time moves, so the state entered here receives the whole frame, and a layer
    // takes at most one such transition per step.
    if (const Transition* t = FindConditionTransition(layer)) Take(layer, *t);
    AdvanceBlend(layer, seconds);
    const auto& states = controller_->layers()[layer].states;
    for (int hop = 0; hop < kMaxExitHopsPerFrame; ++hop) {
        LayerRun& run = layers_[layer];
        const auto& state = states[run.state];
        const AnimationClip& clip = controller_->clips()[state.clip];
        const double rate = StateRate(layer, run.state);
        const double from = run.time;
        const double to = from + seconds * rate;

        const Transition* exit = nullptr;
        double exitAt = 0.0;
        // A state that stands still does not leave by exit time. This also keeps the division by
        // rate below away from 0, as it is reached only with an exit.
        if (rate > 0.0) {
            for (const Transition& t : state.transitions) {
                if (!t.exitTime) continue;
                // The search starts where the last window ended. If the conditions fail at the
                // crossing, a looping state gets its next chance one pass later, while a
                // non-looping one has passed that exit for good.
                const double at = NextExitCrossing(*t.exitTime, run.eventsFrom, clip.loop());
                // The earliest exit that holds wins, and the first listed on a tie. Conditions are
                // judged here, before this stretch's events fire.
                if (at <= to + kReach && (!exit || at < exitAt) && Holds(t)) {
                    exit = &t;
                    exitAt = at;
                }
            }
        }
        // Right after entry an exit may lie up to kReach behind the current time; max keeps time
        // from stepping back.
        const double end = exit ? std::max(from, exitAt) : to;
        // On true no handler touched the controller or this layer's state, so `run` still holds.
        if (!FireEvents(layer, clip, run.eventsFrom, end + kReach)) return;
        run.time = end;
        run.eventsFrom = end + kReach;
        if (!exit) return;
        // What the exit did not use goes to the next state: from 0.9 to 1.0 at rate 2 takes 0.05
        // s, so a 0.08 s step has 0.03 s left.
        seconds = std::max(0.0, seconds - (end - from) / rate);
        Take(layer, *exit);
    }
}

bool Animator::FireEvents(int layer, const AnimationClip& clip, double after, double upTo) {
    const auto& events = clip.events();
    if (events.empty() || upTo <= after) return true;
    const std::uint32_t generation = generation_;
    const std::uint32_t entries = layers_[layer].entries;
    // A non-looping clip has its events in the first pass only; a looping one in every pass.
    const double firstPass = clip.loop() ? std::max(0.0, std::floor(after)) : 0.0;
    const double lastPass = clip.loop() ? std::floor(upTo) : 0.0;
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const auto& event : events) {
            const double at = pass + event.normalisedTime;
            if (at <= after || at > upTo) continue;
            Dispatch(event, clip);
            // Both counters are needed: a restart rebuilds the layers, so an entries count could
            // match again by chance.
            if (generation != generation_ || layers_[layer].entries != entries || !isActiveAndEnabled())
                return false;
        }
    }
    return true;
}

void Animator::Dispatch(const AnimationClip::Event& event, const AnimationClip& clip) {
    bool received = false;
    // Index loop: a handler may add components to this object.
    const auto& components = gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get());
        if (receiver && receiver->isActiveAndEnabled()) {
            // Receive stands on the left of the "or" so that each active receiver is called, even
            // after one has accepted the event.
            received = receiver->Receive(event.function, event.stringParameter) || received;
        }
    }
    if (!received) {
        Log::Warning(Describe() + ": animation event '" + event.function + "' of clip '" + clip.name() +
                     "' has no receiver");
    }
}

}  // namespace platform
