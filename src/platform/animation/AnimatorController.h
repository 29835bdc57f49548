#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

// A state machine built in code and shared, read-only, by every Animator that plays it: clips,
// parameters, and per layer the states and transitions. Building refers to clips, parameters and
// states by name, so they are added before whatever names them; every building error throws
// std::invalid_argument naming the culprit. Layer 0 exists from the start.
class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    // If: a trigger is set or a bool is true; IfNot: a bool is false; Greater, Less: floats and ints;
    // Equals, NotEqual: ints.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;  // ints hold whole numbers, bools 0 or 1; triggers start unset
    };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int destination = -1;
        std::vector<Condition> conditions;  // all must hold
        // Normalised time of the source state (1 = the end of its first pass) at which the transition
        // is taken, in the frame that crosses it, if its conditions hold then. Looping states with an
        // exit time below 1 offer it again on every pass.
        std::optional<float> exitTime;
        float duration = 0.0f;  // seconds over which a pose blends from the old state to the new one
        bool canTransitionToSelf = true;  // any-state transitions only
    };
    struct State {
        std::string name;
        int clip = -1;
        float speed = 1.0f;
        int speedParameter = -1;  // a float multiplying `speed`, or -1
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;  // checked before the current state's own
        int defaultState = -1;
    };

    struct StateDef {
        std::string name{};
        std::string clip{};
        float speed = 1.0f;
        std::string speedParameter{};  // empty: none
    };
    struct ConditionDef {
        std::string parameter{};
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct TransitionDef {
        std::string from{};  // empty: from any state
        std::string to{};
        std::vector<ConditionDef> conditions{};
        std::optional<float> exitTime{};  // from a given state only; needs no condition
        float duration = 0.0f;
        bool canTransitionToSelf = true;
    };

    AnimatorController();

    // The id an Animator also accepts instead of a parameter's name (FNV-1a of the name).
    static int StringToHash(std::string_view name);

    void AddClip(AnimationClip clip);
    void AddParameter(std::string name, ParameterType type, float defaultValue = 0.0f);
    // Returns the new layer's index.
    int AddLayer(std::string name);
    // The first state of a layer is its default state.
    void AddState(int layer, StateDef def);
    void SetDefaultState(int layer, std::string_view state);
    // Transitions are checked in the order they were added.
    void AddTransition(int layer, TransitionDef def);

    // Indices, or -1 when absent.
    int FindClip(std::string_view name) const;
    int FindParameter(int hash) const;
    int FindState(int layer, std::string_view name) const;

    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }

private:
    Layer& LayerAt(int layer, std::string_view what);
    Condition Resolve(const ConditionDef& def, std::string_view where) const;

    std::vector<AnimationClip> clips_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace platform
