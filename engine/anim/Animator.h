#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseTargets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {

// What an animator's layer is playing.
struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;  // StringToHash("Base Layer.Attack")
    std::int32_t shortNameHash = 0; // StringToHash("Attack")
    // Passes played: 0.25 is a quarter into the first pass, 1 its end.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one pass of the clip
    bool IsName(std::string_view name) const;
};

// Plays a controller's state machines on its object and the objects below
// it, in the frame's animation step. Parameters are read and written by name
// or by StringToHash of the name; an unknown parameter, or one of another
// type, is logged once per name and ignored. Disabling the animator stops
// posing and leaves every object as it was last posed; enabling it again
// goes on from the same states and times. Clip events call the method
// registered under their name on every component of this object that has it,
// after the frame's pose is written.
class Animator : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<Animator, Behaviour>;
    Animator() = default;
    // A copy plays the same controller from its default states.
    Animator(const Animator& other) : Behaviour(other), controller(other.controller) {}
    static void Describe(TypeBuilder<Animator>& type);

    void OnEnable() override;
    void OnDisable() override;

    const AssetRef<AnimatorController>& Controller() const { return controller; }
    // Starts the new controller from its default states with default parameters.
    void SetController(AssetRef<AnimatorController> value);

    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(std::int32_t nameHash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::int32_t nameHash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(std::int32_t nameHash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(std::int32_t nameHash) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t nameHash);

    // Jumps at once (no cross-fade) to the state named in full
    // ("Base Layer.Attack") or by its short name, at `normalizedTime` of its
    // clip; the next animation step poses it there before time moves on.
    // `layer` -1 means the first layer that has the state. An unknown state
    // is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int LayerCount() const { return static_cast<int>(layers.size()); }


    // One animation step of `seconds` of game time: states advance, at most
    // one transition per layer starts, the pose is written and the events
    // passed are called. The animation system calls it every frame.
    void Evaluate(float seconds);

    AssetRef<AnimatorController> controller;

private:
    struct ParameterValue {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    struct LayerPlayback {
        int state = 0;
        float time = 0.0f; // seconds played, unwrapped
        bool includeStart = true;
        int next = -1; // the state fading in, or -1
        float nextTime = 0.0f;
        bool nextIncludeStart = true;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        // Set by Play: the next step poses without advancing.
        bool holdTime = false;
    };

    // Makes parameters and layer playback for the controller, if not yet made.
    bool EnsureStateMachine() const;
    // The value of the parameter, or null (logged once) when it is missing or of another type.
    const ParameterValue* FindValue(std::int32_t nameHash, AnimatorParameterType type,
                                    std::string_view name) const;
    template <typename Value>
    void Write(std::int32_t nameHash, std::string_view name, AnimatorParameterType type,
               Value ParameterValue::*field, Value value) {
        if (const ParameterValue* found = FindValue(nameHash, type, name)) {
            const_cast<ParameterValue*>(found)->*field = value;
        }
    }
    template <typename Value>
    Value Read(std::int32_t nameHash, std::string_view name, AnimatorParameterType type,
               Value ParameterValue::*field) const {
        const ParameterValue* found = FindValue(nameHash, type, name);
        return found != nullptr ? found->*field : Value{};
    }
    void Warn(std::int32_t nameHash, std::string_view text) const;
    float LengthOf(int layer, int state) const;
    void AdvanceLayer(int layer, float seconds);
    void CollectEvents(const AnimatorState& state, float from, float to, bool includeStart);
    bool TryTransition(int layer, float previousTime);
    bool Holds(const AnimatorTransition& transition, const LayerPlayback& playback, float previousTime,
               int layer) const;
    void StartTransition(int layer, const AnimatorTransition& transition);
    void Pose();
    void SendEvent(const std::string& method);

    mutable std::vector<ParameterValue> values;
    mutable std::vector<LayerPlayback> layers;
    mutable const AnimatorController* machineOf = nullptr;
    mutable std::vector<std::int32_t> warned;
    bool targetsBound = false;
    PoseTargets targets;
    std::vector<const AnimationEvent*> passedEvents;
};

} // namespace engine
