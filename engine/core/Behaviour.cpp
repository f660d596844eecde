/*
 * Ties a behaviour to its world's scheduler: routines and delayed calls are checked here, then
 * handed over with the current game time and frame count. Starting, stopping and invoking reach
 * the world through the owning object, so the behaviour must be attached first. A refused request
 * is logged and never reaches the scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::OnComponentDestroyed() {
    // A behaviour that never woke (its object was never active) has nothing to release.
    if (awoken) {
        OnDestroy();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    // HasOwner comes first because GetSceneObject asserts on an unattached component; a prototype
    // therefore answers false.
    return Enabled() && HasOwner() && GetSceneObject().ActiveInHierarchy();
}

void Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (!GetSceneObject().ActiveInHierarchy() || GetSceneObject().IsPendingDestroy()) {
        Log::Error("routine \"{}\" of {} was not started: its scene object is inactive or being destroyed",
                   name, GetSceneObject().Path());
        return;
    }
    World& world = GetWorld();
    // The name is copied into a string, since the caller's view may not outlive this call.
    world.GetScheduler().StartRoutine(*this, std::move(routine), std::string(name), world.GetTime().Now(),
                                      world.GetTime().FrameCount());
}

void Behaviour::StopRoutine(std::string_view name) {
    GetWorld().GetScheduler().StopRoutines(*this, name);
}

void Invoke(Behaviour* target, std::string_view methodName, float delaySeconds) {
    ENGINE_ASSERT(target != nullptr, "Invoke needs a target");
    const TypeInfo* type = TypeRegistry::Global().Of(*target);
    const MethodInfo* method = type != nullptr ? type->FindMethod(methodName) : nullptr;
    // An unregistered class, an unknown name and a method that takes an argument all end here; a
    // delayed call has no argument to pass.
    if (method == nullptr || method->argument != ArgumentKind::None) {
        Log::Error(
            "Invoke: {} has no method \"{}\" without arguments registered by name; declare it in Describe",
            target->GetSceneObject().Path(), methodName);
        return;
    }
    World& world = target->GetWorld();
    // Negative and NaN delays fail the comparison and become 0, so -2 gives 0 while 0.5 stays 0.5.
    const double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
    world.GetScheduler().ScheduleCall(*target, *method, world.GetTime().Now(), delay,
                                      world.GetTime().FrameCount());
}

void CancelInvoke(Behaviour* target, std::string_view methodName) {
    target->GetWorld().GetScheduler().CancelCalls(*target, methodName);
}

bool IsInvoking(const Behaviour* target, std::string_view methodName) {
    return target->GetWorld().GetScheduler().HasCalls(*target, methodName);
}

} // namespace engine
