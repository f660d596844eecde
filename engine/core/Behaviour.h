#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Collision;
class Collider;

// A component with an enabled flag and the lifecycle hooks the world calls.
// Order for one component: Awake (once, when first active), OnEnable, Start
// (before its first frame), then per frame FixedUpdate (per fixed step),
// Update, LateUpdate; OnDisable when disabled or deactivated; OnDestroy when
// destroyed (only if it was ever awoken). Contact hooks (enter and exit of
// collisions and triggers) reach disabled behaviours too.
//
// The per-frame hooks (FixedUpdate, Update, LateUpdate) cost nothing for a
// class that does not override them: the world finds out from the first
// call, which lands in the base version here, and never calls that hook on
// that class again. The base versions are private, so an override cannot
// call them (there is nothing in them to call).
class Behaviour : public Component {
public:
    using Reflected = ReflectedClass<Behaviour, Component>;
    Behaviour() { isBehaviour = true; }
    Behaviour(const Behaviour& other) : Component(other) { isBehaviour = true; }
    ~Behaviour() override = default;

    bool Enabled() const { return EnabledSelf(); }
    void SetEnabled(bool value) { SetEnabledSelf(value); }
    // Enabled, and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs `routine` now up to its first wait; it then resumes in the frame's
    // routine phase. It ends when this object is deactivated or destroyed, or
    // when stopped. On an inactive object the routine is refused (logged).
    void StartRoutine(Routine routine, std::string_view name = {});
    // Ends every routine started on this behaviour under `name`.
    void StopRoutine(std::string_view name);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class World;
    friend class HookLists;
    friend class Scheduler;

    // Routines running and calls pending for this behaviour, so that
    // stopping them is free for the many that have none.
    int scheduledRoutines = 0;
    int scheduledCalls = 0;

    // Which per-frame hooks ran their base version (HookLists' bits).
    std::uint8_t baseHooksRun = 0;
    virtual void FixedUpdate() { baseHooksRun |= 1u; }
    virtual void Update() { baseHooksRun |= 2u; }
    virtual void LateUpdate() { baseHooksRun |= 4u; }

    // The world's enable notifications become the behaviour hooks.
    void OnComponentEnabled() final { OnEnable(); }
    void OnComponentDisabled() final { OnDisable(); }
    void OnComponentDestroyed() final;

    bool awoken = false;
    bool started = false;
    bool startQueued = false;
};

// Calls the method registered as `methodName` on `target` after
// `delaySeconds` of game time. The call runs even when the behaviour has
// been disabled, and is dropped when its object is destroyed. An unknown
// method name is logged as an error and nothing is scheduled.
void Invoke(Behaviour* target, std::string_view methodName, float delaySeconds);
// Drops every pending delayed call of `target` (all, or only `methodName`).
void CancelInvoke(Behaviour* target, std::string_view methodName = {});
bool IsInvoking(const Behaviour* target, std::string_view methodName = {});

} // namespace engine
