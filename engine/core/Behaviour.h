#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>

namespace engine {

struct Collision;
class Collider;

// A component with an enabled flag and the lifecycle hooks the world calls.
// Order for one component: Awake (once, when first active), OnEnable, Start
// (before its first frame), then per frame FixedUpdate (per fixed step),
// Update, LateUpdate; OnDisable when disabled or deactivated; OnDestroy when
// destroyed (only if it was ever awoken). Contact hooks reach disabled
// behaviours too.
class Behaviour : public Component {
public:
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
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

private:
    friend class World;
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
