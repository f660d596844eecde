#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <> struct EnumNames<AnimatorParameterType> {
    static constexpr std::array<std::pair<AnimatorParameterType, const char*>, 4> names{{
        {AnimatorParameterType::Float, "Float"},
        {AnimatorParameterType::Int, "Int"},
        {AnimatorParameterType::Bool, "Bool"},
        {AnimatorParameterType::Trigger, "Trigger"},
    }};
};

// A named value the state machine's conditions read. A trigger is a boolean
// that the transition it fires sets back to false.
struct AnimatorParameter {
    static void Describe(TypeBuilder<AnimatorParameter>& type);

    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    // StringToHash(name), set on load.
    std::int32_t nameHash = 0;
};

// If/IfNot test a boolean or trigger; Greater/Less a float or integer
// against the threshold; Equals/NotEqual an integer.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <> struct EnumNames<ConditionMode> {
    static constexpr std::array<std::pair<ConditionMode, const char*>, 6> names{{
        {ConditionMode::If, "If"},
        {ConditionMode::IfNot, "IfNot"},
        {ConditionMode::Greater, "Greater"},
        {ConditionMode::Less, "Less"},
        {ConditionMode::Equals, "Equals"},
        {ConditionMode::NotEqual, "NotEqual"},
    }};
};

struct AnimatorCondition {
    static void Describe(TypeBuilder<AnimatorCondition>& type);

    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
    // Index into the controller's parameters, set on load.
    int parameterIndex = -1;
};

// A way out of a state (or out of any state) into state `to`, taken when
// every condition holds and, with an exit time, once the state has played
// that fraction of its clip. The destination fades in over `duration`
// seconds while the source fades out; 0 switches at once.
struct AnimatorTransition {
    static void Describe(TypeBuilder<AnimatorTransition>& type);

    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state (1 = the end of one pass).
    float exitTime = 1.0f;
    float duration = 0.1f;
    // Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
    // Index of the destination in its layer, set on load.
    int destination = -1;
};

struct AnimatorState {
    static void Describe(TypeBuilder<AnimatorState>& type);

    std::string name;
    // May be none: the state then poses nothing of its own.
    AssetRef<AnimationClip> clip;
    // Playback rate, 1 = as authored.
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;

    // Set on load: hashes of "Attack" and "Base Layer.Attack", and for each
    // curve of the clip the index of the controller's binding it drives.
    std::int32_t nameHash = 0;
    std::int32_t fullPathHash = 0;
    std::vector<int> curveBindings;
    // Bindings of the controller that this state's clip leaves alone.
    std::vector<int> untouchedBindings;
};

struct AnimatorLayer {
    static void Describe(TypeBuilder<AnimatorLayer>& type);

    std::string name;
    // Layers above the first override the ones below by this weight, for
    // what their clips animate.
    float weight = 1.0f;
    // The state entered first; defaults to the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultIndex = 0;
};

// One object property that some clip of a controller drives.
struct AnimatorBinding {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
};

// Parameters and layers of state machines, shared read-only by every
// animator that plays it. Asset type "AnimatorController":
//   {"type": "AnimatorController",
//    "parameters": [{"name": "move", "type": "Bool"}, ...],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/Idle.json",
//                            "transitions": [{"to": "Run", "duration": 0.2,
//                              "conditions": [{"parameter": "move", "mode": "If"}]}]}],
//                "anyStateTransitions": [...]}]}
// The first layer is the base layer; states are named "<layer>.<state>" in full.
class AnimatorController : public DataAsset {
public:
    using Reflected = engine::ReflectedClass<AnimatorController, DataAsset>;
    static void Describe(TypeBuilder<AnimatorController>& type);
    void OnLoaded(const ReadContext& context) override;

    // Resolves names (states, parameters), computes hashes and the bindings.
    // Controllers made in code call it once they are filled in. Throws
    // AssetError through `context` when a name is unknown or a condition
    // does not fit its parameter.
    void Link(const ReadContext& context);

    // The index of the parameter with this name hash, if any.
    std::optional<int> FindParameter(std::int32_t nameHash) const;
    struct StateLocation {
        int layer = 0;
        int state = 0;
    };
    // A state by full-path or short-name hash; in `layer`, or the first layer
    // that has it when `layer` is -1.
    std::optional<StateLocation> FindState(std::int32_t hash, int layer) const;
    const std::vector<AnimatorBinding>& Bindings() const { return bindings; }

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

private:
    void LinkTransition(AnimatorTransition& transition, const AnimatorLayer& layer,
                        const ReadContext& context) const;
    void LinkBindings(AnimatorState& state);

    std::vector<AnimatorBinding> bindings;
};

} // namespace engine
