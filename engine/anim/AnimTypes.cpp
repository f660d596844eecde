/*
 * Registers the animation types under the names given here, after the UI types; AnimationCurve has
 * no entry, since its own FieldCodec specialisation reads and writes it as part of a clip.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/core/TypeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterAnimTypes() {
    RegisterUiTypes();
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

} // namespace engine
