/*
 * Describes the anim module to the engine: a function that registers its types, and the system it
 * provides.
 */
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"

namespace engine {
namespace {

void RegisterAnimTypes() {
    // Curves get a hand-written JSON codec instead of a RegisterType call; the curves field of
    // AnimationClip holds them.
    AddAnimationCurveCodec();
    RegisterType<AnimationEvent>("AnimationEvent");
    RegisterType<AnimationClip>("AnimationClip");
    RegisterType<AnimatorParameter>("AnimatorParameter");
    RegisterType<AnimatorCondition>("AnimatorCondition");
    RegisterType<AnimatorTransition>("AnimatorTransition");
    RegisterType<AnimatorState>("AnimatorState");
    RegisterType<AnimatorLayer>("AnimatorLayer");
    RegisterType<AnimatorController>("AnimatorController");
    RegisterType<Animator>("Animator");
}

} // namespace

Module AnimModule() {
    return {"anim", &RegisterAnimTypes, {Provide<AnimationSystem>(SystemSlot::Animation)}};
}

} // namespace engine
