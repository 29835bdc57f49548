/*
 * Builds the state machine that Animators play, checking every definition as it is added. Names
 * are turned into indices on the way in: a state keeps its clip's index, a transition its
 * destination's, a condition its parameter's. These indices stay right because the lists are only
 * appended to, so an element never changes position. Checks run before anything is stored, and a
 * call that throws leaves the controller as it was. The Find functions report a missing name as
 * -1, which the building functions turn into an exception through Fail.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/NameHash.h"

namespace platform {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Being marked noreturn, it lets callers use an index straight after checking it, with no else
// branch.
[[noreturn]] void Fail(std::string_view where, std::string_view problem) {
    throw std::invalid_argument("animator controller: " + std::string(where) + ": " + std::string(problem));
}

// Resolve asks this while a transition is being built, so a mismatch such as IfNot on a trigger is
// refused there and never stored.
bool ModeFits(ParameterType type, ConditionMode mode) {
    switch (type) {
        case ParameterType::Trigger:
            return mode == ConditionMode::If;
        case ParameterType::Bool:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                   mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
    }
    return false;
}

}  // namespace

AnimatorController::AnimatorController() {
    // This takes index 0, so a caller's first AddLayer returns 1.
    AddLayer("Base Layer");
}

int AnimatorController::StringToHash(std::string_view name) {
    return NameHash(name);
}

void AnimatorController::AddClip(AnimationClip clip) {
    // States look clips up by name and FindClip stops at the first match, so a second clip of the
    // same name could never be reached.
    if (FindClip(clip.name()) >= 0) Fail("clip '" + clip.name() + "'", "added twice");
    clips_.push_back(std::move(clip));
}

void AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
    // Built before the name is moved into the stored parameter, so the messages below can still
    // use it.
    const std::string where = "parameter '" + name + "'";
    if (name.empty()) Fail(where, "needs a name");
    const int hash = StringToHash(name);
    // FindParameter compares hashes only. Two different names with one hash would therefore make
    // the later parameter unreachable, so a collision is refused just like a true duplicate, with
    // its own message.
    if (const int other = FindParameter(hash); other >= 0) {
        Fail(where, parameters_[other].name == name
                        ? "added twice"
                        : "hash equals that of '" + parameters_[other].name + "'");
    }
    // Defaults are brought into the form their type promises: a trigger given 1 is stored as 0, a
    // bool given 0.2 becomes 1, and an int given 2.5 becomes 3, since std::round takes halves away
    // from zero.
    if (type == ParameterType::Trigger) defaultValue = 0.0f;
    if (type == ParameterType::Bool) defaultValue = defaultValue != 0.0f ? 1.0f : 0.0f;
    if (type == ParameterType::Int) defaultValue = std::round(defaultValue);
    parameters_.push_back(Parameter{std::move(name), hash, type, defaultValue});
}

// Layer names are not checked for duplicates, because layers are addressed by index.
int AnimatorController::AddLayer(std::string name) {
    Layer layer;
    layer.name = std::move(name);
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

// Throws on a bad index, where FindState answers -1. The reference points into layers_, so it must
// not be kept across an AddLayer, which may move the elements.
AnimatorController::Layer& AnimatorController::LayerAt(int layer, std::string_view what) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()))
        Fail(what, "no layer " + std::to_string(layer));
    return layers_[layer];
}

void AnimatorController::AddState(int layer, StateDef def) {
    const std::string where = "state '" + def.name + "'";
    Layer& l = LayerAt(layer, where);
    if (def.name.empty()) Fail(where, "needs a name");
    // State names are unique within a layer only; two layers may each have a state of the same
    // name.
    if (FindState(layer, def.name) >= 0) Fail(where, "added twice to layer " + std::to_string(layer));
    const int clip = FindClip(def.clip);
    if (clip < 0) Fail(where, "no clip '" + def.clip + "'");
    if (!std::isfinite(def.speed)) Fail(where, "speed is not a number");
    int speedParameter = -1;
    if (!def.speedParameter.empty()) {
        speedParameter = FindParameter(StringToHash(def.speedParameter));
        if (speedParameter < 0 || parameters_[speedParameter].type != ParameterType::Float) {
            Fail(where, "speed parameter '" + def.speedParameter + "' is not a float parameter");
        }
    }
    l.states.push_back(State{std::move(def.name), clip, def.speed, speedParameter, {}});
    // Only the first state finds -1 here, so a later SetDefaultState is not overwritten when more
    // states are added.
    if (l.defaultState < 0) l.defaultState = 0;
}

void AnimatorController::SetDefaultState(int layer, std::string_view state) {
    const int index = FindState(layer, state);
    // FindState also gives -1 for a bad layer, so this one check guards the indexing of layers_
    // below.
    if (index < 0)
        Fail("default state", "no state '" + std::string(state) + "' on layer " + std::to_string(layer));
    layers_[layer].defaultState = index;
}

AnimatorController::Condition AnimatorController::Resolve(const ConditionDef& def,
                                                          std::string_view where) const {
    const int index = FindParameter(StringToHash(def.parameter));
    // The hash alone could match a different parameter, so the name is compared too; an unknown
    // name that collides is reported instead of being bound to the wrong parameter.
    if (index < 0 || parameters_[index].name != def.parameter)
        Fail(where, "no parameter '" + def.parameter + "'");
    if (!ModeFits(parameters_[index].type, def.mode)) {
        Fail(where, "condition mode does not suit parameter '" + def.parameter + "'");
    }
    return Condition{index, def.mode, def.threshold};
}

void AnimatorController::AddTransition(int layer, TransitionDef def) {
    const std::string where = "transition from '" + (def.from.empty() ? std::string("any state") : def.from) +
                              "' to '" + def.to + "'";
    Layer& l = LayerAt(layer, where);
    const int destination = FindState(layer, def.to);
    if (destination < 0) Fail(where, "no state '" + def.to + "' on layer " + std::to_string(layer));
    int source = -1;
    if (!def.from.empty()) {
        source = FindState(layer, def.from);
        if (source < 0) Fail(where, "no state '" + def.from + "' on layer " + std::to_string(layer));
    }
    if (def.exitTime) {
        if (source < 0) Fail(where, "an exit time needs a source state");
        // Written as a negated comparison so that NaN fails as well; isfinite then rules out
        // infinity. Values above 1 are valid: 1.5 lies half-way through the second pass.
        if (!(*def.exitTime >= 0.0f) || !std::isfinite(*def.exitTime))
            Fail(where, "exit time must be 0 or more");
    }
    // Without a condition or an exit time a transition would be taken on every frame.
    if (def.conditions.empty() && !def.exitTime) Fail(where, "needs a condition or an exit time");
    if (!(def.duration >= 0.0f) || !std::isfinite(def.duration))
        Fail(where, "duration must be 0 or more seconds");

    Transition t{destination, {}, def.exitTime, def.duration, def.canTransitionToSelf};
    // All conditions are resolved into the local transition first, so one that throws leaves the
    // layer without a half-built entry.
    for (const ConditionDef& c : def.conditions) t.conditions.push_back(Resolve(c, where));
    // An unknown source name has already thrown, so a negative source can only mean that any state
    // was asked for.
    if (source < 0) {
        l.anyStateTransitions.push_back(std::move(t));
    } else {
        l.states[source].transitions.push_back(std::move(t));
    }
}

int AnimatorController::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name() == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
