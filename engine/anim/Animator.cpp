/*
 * Runs one state machine per controller layer and turns the result into a pose and event calls.
 * Evaluate drives a step: AdvanceLayer moves the clocks of a layer, gathers the events passed and
 * may start a transition, then Pose samples the layers, and SendEvent runs last. The setters and
 * Play only change the stored parameter values and layer playback, which the next step reads. All
 * of them first go through EnsureStateMachine, which sizes both arrays to the current controller,
 * so indexes into the controller also fit those arrays.
 */
#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool IsBoolean(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}
} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const std::int32_t hash = StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

// Only the controller is registered; parameter values and layer playback are built at run time by
// EnsureStateMachine.
void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller);
}

void Animator::OnEnable() {
    AnimationSystem::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    AnimationSystem::Of(GetWorld()).Remove(*this);
}

// Only forgets the old machine: EnsureStateMachine builds the new one on its next call, and
// Evaluate binds the targets again. Clearing machineOf matters even when the same controller is
// set again, since that is what restarts it from the defaults.
void Animator::SetController(AssetRef<AnimatorController> value) {
    controller = std::move(value);
    machineOf = nullptr;
    targetsBound = false;
}

// Builds lazily, so parameters can be set or a state played before the first Evaluate. machineOf
// remembers which controller the arrays were made for; a different pointer rebuilds them and drops
// the old values and playback. Returns false without a controller, and callers must then not touch
// values or layers. It is const because the getters need it too, hence the mutable members.
bool Animator::EnsureStateMachine() const {
    if (!controller) {
        return false;
    }
    if (machineOf == controller.get()) {
        return true;
    }
    machineOf = controller.get();
    // Kept in the order of controller->parameters, so an index from FindParameter or a condition's
    // parameterIndex works for both.
    values.assign(controller->parameters.size(), {});
    for (std::size_t p = 0; p < values.size(); ++p) {
        const AnimatorParameter& parameter = controller->parameters[p];
        values[p] = {parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
    }
    layers.assign(controller->layers.size(), {});
    for (std::size_t l = 0; l < layers.size(); ++l) {
        layers[l].state = controller->layers[l].defaultIndex;
    }
    return true;
}

// Logs once per hash, whatever the text: after a warning about a missing parameter, a later
// warning for the same hash is dropped, even if it has another cause. The list grows by one entry
// per distinct hash and is not cleared when the controller changes.
void Animator::Warn(std::int32_t nameHash, std::string_view text) const {
    if (std::ranges::find(warned, nameHash) != warned.end()) {
        return;
    }
    warned.push_back(nameHash);
    Log::Warning("{}: {}", HasOwner() ? GetSceneObject().Path() : std::string("Animator"), text);
}

// Every parameter read and write passes through here. The lookup goes by hash; the name serves
// only the warning text and is empty when the caller gave a hash. The returned pointer goes into
// values, so it must be used before the state machine is rebuilt.
const Animator::ParameterValue* Animator::FindValue(std::int32_t nameHash, AnimatorParameterType type,
                                                    std::string_view name) const {
    // Made only for a warning: parameters are set every frame.
    const auto label = [&] {
        return name.empty() ? "with hash " + std::to_string(nameHash) : "\"" + std::string(name) + "\"";
    };
    if (!EnsureStateMachine()) {
        Warn(nameHash, "the animator has no controller; parameter " + label() + " is ignored");
        return nullptr;
    }
    const auto index = controller->FindParameter(nameHash);
    if (!index) {
        Warn(nameHash,
             "the animator's controller " + controller->AssetPath() + " has no parameter " + label());
        return nullptr;
    }
    const AnimatorParameterType actual = controller->parameters[*index].type;
    // Triggers are booleans that transitions reset, so both kinds take either call.
    if (actual != type && !(IsBoolean(actual) && IsBoolean(type))) {
        Warn(nameHash, "the parameter " + label() + " of " + controller->AssetPath() + " is a " +
                           EnumName(actual) + ", not a " + EnumName(type));
        return nullptr;
    }
    return &values[*index];
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, AnimatorParameterType::Bool, &ParameterValue::boolValue, value);
}
void Animator::SetBool(std::int32_t nameHash, bool value) {
    Write(nameHash, {}, AnimatorParameterType::Bool, &ParameterValue::boolValue, value);
}
// A missing or mismatched parameter reads as the zero value of its type, here false, so the result
// alone does not tell whether the parameter exists.
bool Animator::GetBool(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Bool, &ParameterValue::boolValue);
}
bool Animator::GetBool(std::int32_t nameHash) const {
    return Read(nameHash, {}, AnimatorParameterType::Bool, &ParameterValue::boolValue);
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, AnimatorParameterType::Float, &ParameterValue::floatValue, value);
}
void Animator::SetFloat(std::int32_t nameHash, float value) {
    Write(nameHash, {}, AnimatorParameterType::Float, &ParameterValue::floatValue, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Float, &ParameterValue::floatValue);
}
float Animator::GetFloat(std::int32_t nameHash) const {
    return Read(nameHash, {}, AnimatorParameterType::Float, &ParameterValue::floatValue);
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(StringToHash(name), name, AnimatorParameterType::Int, &ParameterValue::intValue, value);
}
void Animator::SetInteger(std::int32_t nameHash, int value) {
    Write(nameHash, {}, AnimatorParameterType::Int, &ParameterValue::intValue, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Int, &ParameterValue::intValue);
}
int Animator::GetInteger(std::int32_t nameHash) const {
    return Read(nameHash, {}, AnimatorParameterType::Int, &ParameterValue::intValue);
}
// Triggers share boolValue with Bool parameters, so this also works on a Bool. Only a parameter of
// type Trigger is reset by StartTransition; a Bool set this way stays true until it is written
// again.
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::SetTrigger(std::int32_t nameHash) {
    SetBool(nameHash, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
void Animator::ResetTrigger(std::int32_t nameHash) {
    SetBool(nameHash, false);
}

// Looks the state up here first only so that the warning can show its name; the overload below
// would know just the hash. Without a controller this check is passed over and the overload logs
// that case.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const std::int32_t hash = StringToHash(stateName);
    if (EnsureStateMachine() && !controller->FindState(hash, layer)) {
        Warn(hash, "the animator's controller " + controller->AssetPath() + " has no state \"" +
                       std::string(stateName) + "\"" +
                       (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    Play(hash, layer, normalizedTime);
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    if (!EnsureStateMachine()) {
        Warn(stateHash, "the animator has no controller to play a state of");
        return;
    }
    const auto found = controller->FindState(stateHash, layer);
    if (!found) {
        Warn(stateHash, "the animator's controller " + controller->AssetPath() + " has no state with hash " +
                            std::to_string(stateHash));
        return;
    }
    LayerPlayback& playback = layers[found->layer];
    // Starting from a fresh LayerPlayback drops a running cross-fade and sets includeStart again.
    // The other layers are left as they are.
    playback = LayerPlayback{};
    playback.state = found->state;
    // Playback time is kept in seconds: normalizedTime 0.5 in a clip of 2 seconds gives 1.0.
    playback.time = normalizedTime * LengthOf(found->layer, found->state);
    playback.holdTime = true;
}

// A state without a clip counts as one second long, so its exit times read as seconds and the
// divisions by length still have a value to work with.
float Animator::LengthOf(int layer, int state) const {
    const AnimatorState& entry = controller->layers[layer].states[state];
    return entry.clip ? entry.clip->Length() : 1.0f;
}

// During a cross-fade this reports the state being left, until AdvanceLayer makes the incoming one
// current. Time is not wrapped: 4.5 seconds in a clip of 2 seconds gives a normalizedTime of 2.25.
// Without a controller, or with a layer out of range, the result is all zeros.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!EnsureStateMachine() || layer < 0 || layer >= static_cast<int>(layers.size())) {
        return {};
    }
    const LayerPlayback& playback = layers[layer];
    const AnimatorState& state = controller->layers[layer].states[playback.state];
    const float length = LengthOf(layer, playback.state);
    return {state.fullPathHash, state.nameHash, playback.time / length, length};
}

bool Animator::IsInTransition(int layer) const {
    return EnsureStateMachine() && layer >= 0 && layer < static_cast<int>(layers.size()) &&
           layers[layer].next >= 0;
}

// The order matters. All layers advance before Pose, so the pose shows the states and times of
// this step, and events run after Pose, so the methods they call find the new pose in place.
// Without a controller nothing is posed or sent.
void Animator::Evaluate(float seconds) {
    if (!EnsureStateMachine()) {
        return;
    }
    // Held for the whole step: an event may swap the controller.
    const AssetRef<AnimatorController> playing = controller;
    if (!targetsBound) {
        targets.Bind(GetSceneObject(), *playing);
        targetsBound = true;
    }
    passedEvents.clear();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        AdvanceLayer(layer, seconds);
    }
    Pose();
    if (passedEvents.empty()) {
        return;
    }
    // The names are copied before the first call because SendEvent runs other components' code;
    // the loop then depends neither on passedEvents nor on the clips.
    std::vector<std::string> methods;
    methods.reserve(passedEvents.size());
    for (const AnimationEvent* event : passedEvents) {
        methods.push_back(event->method);
    }
    for (const std::string& method : methods) {
        SendEvent(method);
    }
}

// Moves one layer's clocks and collects the events they pass. A layer that is fading only
// continues its fade; transitions are tested again from the step after the fade ends, so a fade is
// not interrupted by another transition.
void Animator::AdvanceLayer(int layer, float seconds) {
    LayerPlayback& playback = layers[layer];
    const auto& states = controller->layers[layer].states;
    // Set by Play. With zero seconds the state is posed at the exact time asked for, and the flag
    // is cleared so that the next step moves on.
    if (playback.holdTime) {
        playback.holdTime = false;
        seconds = 0.0f;
    }
    const float previous = playback.time;
    playback.time += seconds * states[playback.state].speed;
    CollectEvents(states[playback.state], previous, playback.time, playback.includeStart);
    playback.includeStart = false;
    // Both states keep running during a fade, each at its own speed, and both send events. The
    // fade itself counts unscaled seconds, so a state's speed does not change how long the blend
    // takes.
    if (playback.next >= 0) {
        const float nextPrevious = playback.nextTime;
        playback.nextTime += seconds * states[playback.next].speed;
        CollectEvents(states[playback.next], nextPrevious, playback.nextTime, playback.nextIncludeStart);
        playback.nextIncludeStart = false;
        playback.fadeElapsed += seconds;
        if (playback.fadeElapsed >= playback.fadeDuration) {
            playback.state = playback.next;
            // The incoming state keeps the time it has already played, so the motion goes on
            // without a jump.
            playback.time = playback.nextTime;
            playback.next = -1;
        }
        return;
    }
    TryTransition(layer, previous);
}

// Stores pointers to the clip's events rather than copies. Evaluate keeps the controller
// referenced and reads them before it makes any event call.
void Animator::CollectEvents(const AnimatorState& state, float from, float to, bool includeStart) {
    if (state.clip) {
        state.clip->ForEachEventPassed(
            from, to, includeStart, [this](const AnimationEvent& event) { passedEvents.push_back(&event); });
    }
}

// True when the exit time, if used, is reached and all conditions hold. previousTime is the
// state's time before this step, needed to notice that a loop has wrapped.
bool Animator::Holds(const AnimatorTransition& transition, const LayerPlayback& playback, float previousTime,
                     int layer) const {
    if (transition.hasExitTime) {
        const AnimatorState& state = controller->layers[layer].states[playback.state];
        const float length = LengthOf(layer, playback.state);
        const float now = playback.time / length;
        const float before = previousTime / length;
        // With a clip of 2 seconds and exitTime 0.75, a step from 1.4 to 2.2 seconds goes from 0.7
        // to 1.1 passes. The fraction 0.1 is below 0.75, but the whole part rose from 0 to 1, so
        // the exit time was passed. From 2.8 to 3.0 seconds neither test is met. An exitTime of 1
        // or more is compared with the total passes instead.
        const bool loops = state.clip && state.clip->Loops();
        // A looping state meets an exit time below 1 once in every pass.
        const bool reached = now >= transition.exitTime && (!loops || transition.exitTime >= 1.0f ||
                                                            now - std::floor(now) >= transition.exitTime ||
                                                            std::floor(now) > std::floor(before));
        if (!reached) {
            return false;
        }
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = values[condition.parameterIndex];
        const bool isFloat =
            controller->parameters[condition.parameterIndex].type == AnimatorParameterType::Float;
        const float number = isFloat ? value.floatValue : static_cast<float>(value.intValue);
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::If:
            holds = value.boolValue;
            break;
        case ConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case ConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case ConditionMode::Equals:
            // The threshold is cut to a whole number: 2.7 matches the value 2.
            holds = value.intValue == static_cast<int>(condition.threshold);
            break;
        case ConditionMode::NotEqual:
            holds = value.intValue != static_cast<int>(condition.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Starts the first transition that holds, so list order is priority, and those from any state come
// before the current state's own. Called only while the layer is not fading.
bool Animator::TryTransition(int layer, float previousTime) {
    const AnimatorLayer& definition = controller->layers[layer];
    const LayerPlayback& playback = layers[layer];
    for (const AnimatorTransition& transition : definition.anyStateTransitions) {
        // Without this, a condition that stays true would restart the state it has just led to.
        if (transition.destination == playback.state && !transition.canTransitionToSelf) {
            continue;
        }
        if (Holds(transition, playback, previousTime, layer)) {
            StartTransition(layer, transition);
            return true;
        }
    }
    for (const AnimatorTransition& transition : definition.states[playback.state].transitions) {
        if (Holds(transition, playback, previousTime, layer)) {
            StartTransition(layer, transition);
            return true;
        }
    }
    return false;
}

// Uses up the triggers the transition tests, then switches or begins a fade. Layers advance in
// index order and share the values, so a trigger used by layer 0 is already false when layer 1
// tests its transitions in the same step.
void Animator::StartTransition(int layer, const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (controller->parameters[condition.parameterIndex].type == AnimatorParameterType::Trigger) {
            values[condition.parameterIndex].boolValue = false;
        }
    }
    LayerPlayback& playback = layers[layer];
    // Without a duration the state changes at once, and Pose shows its first frame in this same
    // step. includeStart lets the next advance count an event at time 0.
    if (transition.duration <= 0.0f) {
        playback.state = transition.destination;
        playback.time = 0.0f;
        playback.includeStart = true;
        return;
    }
    playback.next = transition.destination;
    playback.nextTime = 0.0f;
    playback.nextIncludeStart = true;
    playback.fadeElapsed = 0.0f;
    playback.fadeDuration = transition.duration;
}

void Animator::Pose() {
    targets.ResetToRest();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        const LayerPlayback& playback = layers[layer];
        const auto& states = controller->layers[layer].states;
        PoseTargets::LayerSample sample;
        sample.current = &states[playback.state];
        sample.currentTime = playback.time;
        if (playback.next >= 0) {
            sample.next = &states[playback.next];
            sample.nextTime = playback.nextTime;
            // fadeDuration is above zero here, since StartTransition sets next only for a positive
            // duration. After 0.1 of 0.4 seconds the fade is 0.25; in the step that starts it, 0.
            sample.fade = playback.fadeElapsed / playback.fadeDuration;
        }
        // Layer 0 must come first, as the base that the higher layers are sampled over in index
        // order, each with its weight.
        if (layer == 0) {
            targets.SampleBaseLayer(sample);
        } else {
            targets.SampleOverLayer(sample, controller->layers[layer].weight);
        }
    }
    targets.Apply();
}

// Calls the method on each component that registers it without arguments, and warns if none was
// called. Components added during the calls are not in the snapshot and do not get this event.
void Animator::SendEvent(const std::string& method) {
    // A call may add or remove components: walk a snapshot, skipping the removed.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : GetSceneObject().Components()) {
        receivers.emplace_back(component.get());
    }
    bool received = false;
    for (const Ref<Component>& receiver : receivers) {
        // Resolved just before its own call, since an earlier receiver may have removed this
        // component.
        Component* component = receiver.Get();
        const TypeInfo* type = component != nullptr ? TypeRegistry::Global().Of(*component) : nullptr;
        const MethodInfo* found = type != nullptr ? type->FindMethod(method) : nullptr;
        if (found != nullptr && found->argument == ArgumentKind::None) {
            found->call(Instance{.component = component}, {});
            received = true;
        }
    }
    if (!received) {
        Log::Warning("{}: the animation event \"{}\" has no receiver (no component of the object registers a "
                     "method of that name without arguments)",
                     GetSceneObject().Path(), method);
    }
}

} // namespace engine
