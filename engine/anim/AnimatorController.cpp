/*
 * Registers the serialised fields of animator controllers and turns the names in them into indices
 * and hashes. OnLoaded hands over to Link, which hashes the parameters first, then goes through
 * each layer: states, default state, transitions and lastly the curves of the clips. Those curves
 * are merged into one binding list for the whole controller, which states refer to by index.
 * Errors are raised through the ReadContext child of the failing element, and the code relies on
 * Fail not returning. FindParameter and FindState search by the hashes, so a changed name needs
 * another Link.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Hash.h"

#include <algorithm>

namespace engine {

// nameHash is not registered as a field, because Link works it out from the name.
void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name);
    type.Field("type", &AnimatorParameter::type);
    type.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    type.Field("defaultInt", &AnimatorParameter::defaultInt);
    type.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
    // The asset refers to its parameter by name; LinkTransition derives parameterIndex from it.
    type.Field("parameter", &AnimatorCondition::parameter);
    type.Field("mode", &AnimatorCondition::mode);
    type.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    type.Field("to", &AnimatorTransition::to);
    type.Field("conditions", &AnimatorTransition::conditions);
    type.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    // Only a lower bound is given, so an exit time past 1, such as 2.5, is accepted.
    type.Field("exitTime", &AnimatorTransition::exitTime).Minimum(0.0);
    type.Field("duration", &AnimatorTransition::duration).Minimum(0.0);
    type.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name);
    type.Field("clip", &AnimatorState::clip);
    type.Field("speed", &AnimatorState::speed).Minimum(0.0);
    type.Field("transitions", &AnimatorState::transitions);
}

void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name);
    // There is no upper bound here; PoseTargets::SampleOverLayer caps the weight at 1 when it
    // blends.
    type.Field("weight", &AnimatorLayer::weight).Minimum(0.0);
    type.Field("defaultState", &AnimatorLayer::defaultState);
    type.Field("states", &AnimatorLayer::states);
    type.Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Field("parameters", &AnimatorController::parameters);
    type.Field("layers", &AnimatorController::layers);
}

// Names are resolved only after the fields have been read, since a transition may name a state
// listed after its own.
void AnimatorController::OnLoaded(const ReadContext& context) {
    Link(context);
}

// Can be run again on a changed controller: derived indices and hashes are overwritten and the
// binding lists cleared before they are refilled. A failure leaves by exception, so the controller
// may then be linked only in part.
void AnimatorController::Link(const ReadContext& context) {
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        AnimatorParameter& parameter = parameters[p];
        const ReadContext at = context.Child("parameters").Child(std::to_string(p));
        if (parameter.name.empty()) {
            at.Child("name").Fail("a parameter needs a name");
        }
        // Needed before the layers are visited, as LinkTransition looks parameters up by this
        // hash.
        parameter.nameHash = StringToHash(parameter.name);
        // Looking only at earlier entries checks each pair once and reports the later one. The
        // test is on hashes, so different names with equal hashes are refused too; FindParameter
        // could not tell them apart.
        for (std::size_t q = 0; q < p; ++q) {
            if (parameters[q].nameHash == parameter.nameHash) {
                at.Child("name").Fail("the parameter \"" + parameter.name + "\" is declared twice");
            }
        }
    }
    if (layers.empty()) {
        context.Child("layers").Fail("a controller needs at least one layer (the base layer)");
    }
    // curveBindings holds positions in this list, so it starts empty and is only appended to while
    // the states are linked.
    bindings.clear();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayer& layer = layers[l];
        const ReadContext layerAt = context.Child("layers").Child(std::to_string(l));
        // Refusing a layer without states also makes index 0 a valid default state below.
        if (layer.name.empty() || layer.states.empty()) {
            layerAt.Fail("a layer needs a name and at least one state");
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            if (state.name.empty()) {
                layerAt.Child("states").Child(std::to_string(s)).Child("name").Fail("a state needs a name");
            }
            state.nameHash = StringToHash(state.name);
            state.fullPathHash = StringToHash(layer.name + "." + state.name);
            // State names must be unique within their layer only; the same name in another layer
            // is not compared.
            for (std::size_t other = 0; other < s; ++other) {
                if (layer.states[other].nameHash == state.nameHash) {
                    layerAt.Child("states")
                        .Child(std::to_string(s))
                        .Child("name")
                        .Fail("the layer has two states named \"" + state.name + "\"");
                }
            }
        }
        layer.defaultIndex = 0;
        if (!layer.defaultState.empty()) {
            const auto found = std::ranges::find(layer.states, layer.defaultState, &AnimatorState::name);
            if (found == layer.states.end()) {
                layerAt.Child("defaultState").Fail("no state \"" + layer.defaultState + "\" in the layer");
            }
            // The distance from the start is the index: with states Idle, Run and Jump, the
            // default "Run" gives 1.
            layer.defaultIndex = static_cast<int>(found - layer.states.begin());
        }
        // Destinations are searched by state name, so this waits until the names are known to be
        // present and distinct.
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            auto& transitions = layer.states[s].transitions;
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                LinkTransition(transitions[t], layer,
                               layerAt.Child("states")
                                   .Child(std::to_string(s))
                                   .Child("transitions")
                                   .Child(std::to_string(t)));
            }
        }
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            AnimatorTransition& transition = layer.anyStateTransitions[t];
            const ReadContext at = layerAt.Child("anyStateTransitions").Child(std::to_string(t));
            LinkTransition(transition, layer, at);
            // LinkTransition accepts an exit time in place of conditions; from any state that is
            // not enough.
            if (transition.conditions.empty()) {
                at.Fail("a transition from any state needs conditions");
            }
        }
        for (AnimatorState& state : layer.states) {
            LinkBindings(state);
        }
    }
    // Bindings found by later states are unknown to earlier ones: list them now.
    for (AnimatorLayer& layer : layers) {
        for (AnimatorState& state : layer.states) {
            // A binding goes here unless the state's own clip drives it, even if it comes from
            // another layer. If one clip drives bindings 0 and 1 and another 1 and 2, the first
            // state gets 2 and the second gets 0. A state without a clip gets the whole list,
            // which lets a fade into it return to the pose below.
            state.untouchedBindings.clear();
            for (int binding = 0; binding < static_cast<int>(bindings.size()); ++binding) {
                if (std::ranges::find(state.curveBindings, binding) == state.curveBindings.end()) {
                    state.untouchedBindings.push_back(binding);
                }
            }
        }
    }
}

// Writes only to the transition. The parameters must already be hashed and the layer's states
// named.
void AnimatorController::LinkTransition(AnimatorTransition& transition, const AnimatorLayer& layer,
                                        const ReadContext& context) const {
    const auto found = std::ranges::find(layer.states, transition.to, &AnimatorState::name);
    if (found == layer.states.end()) {
        context.Child("to").Fail("no state \"" + transition.to + "\" in the layer \"" + layer.name + "\"");
    }
    transition.destination = static_cast<int>(found - layer.states.begin());
    // With neither, the transition would have nothing to wait for.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        context.Fail("a transition needs conditions or an exit time");
    }
    for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
        AnimatorCondition& condition = transition.conditions[c];
        const ReadContext at = context.Child("conditions").Child(std::to_string(c));
        const auto parameter = FindParameter(StringToHash(condition.parameter));
        if (!parameter) {
            at.Child("parameter").Fail("no parameter \"" + condition.parameter + "\" in the controller");
        }
        condition.parameterIndex = *parameter;
        const AnimatorParameterType type = parameters[*parameter].type;
        const bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // The last arm is reached by Equals and NotEqual. NotEqual on a Float is therefore
        // refused, while Greater on an Int passes because an Int is not boolean.
        const bool fits =
            (condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot) ? boolean
            : (condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less)
                ? !boolean
                : type == AnimatorParameterType::Int;
        if (!fits) {
            at.Child("mode").Fail("the mode does not fit the parameter \"" + condition.parameter +
                                  "\" of type " + EnumName(type));
        }
    }
}

// Stores one index per curve, in curve order; PoseTargets::SampleClip pairs sampled value c with
// curveBindings[c]. A state without a clip ends up with an empty list.
void AnimatorController::LinkBindings(AnimatorState& state) {
    state.curveBindings.clear();
    if (!state.clip) {
        return;
    }
    for (const AnimationCurve& curve : state.clip->Curves()) {
        // Path and property must both match: the position and rotation of one object are two
        // bindings, while two clips that move the same object share one.
        const auto found = std::ranges::find_if(bindings, [&](const AnimatorBinding& binding) {
            return binding.path == curve.path && binding.property == curve.property;
        });
        if (found != bindings.end()) {
            state.curveBindings.push_back(static_cast<int>(found - bindings.begin()));
        } else {
            // The size before push_back is the position the new binding will take: with three
            // known, it gets index 3.
            state.curveBindings.push_back(static_cast<int>(bindings.size()));
            bindings.push_back({curve.path, curve.property});
        }
    }
}

// Link refuses equal parameter hashes, so a linked controller has at most one match.
std::optional<int> AnimatorController::FindParameter(std::int32_t nameHash) const {
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        if (parameters[p].nameHash == nameHash) {
            return static_cast<int>(p);
        }
    }
    return std::nullopt;
}

std::optional<AnimatorController::StateLocation> AnimatorController::FindState(std::int32_t hash,
                                                                               int layer) const {
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        // With -1 no layer is skipped. Another number outside the range matches no layer and ends
        // in nullopt.
        if (layer != -1 && l != layer) {
            continue;
        }
        const auto& states = layers[l].states;
        for (int s = 0; s < static_cast<int>(states.size()); ++s) {
            // Either hash is enough, so a short name found in several layers gives the lowest of
            // them unless the caller passes a layer.
            if (states[s].fullPathHash == hash || states[s].nameHash == hash) {
                return StateLocation{l, s};
            }
        }
    }
    return std::nullopt;
}

} // namespace engine
