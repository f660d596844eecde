/*
 * Describes a tweener entry's fields under their member names; the strings are separate from the
 * members, so renaming one leaves the other unchanged.
 */
#include "game/tween/NamedDOer.h"
#include "engine/core/TypeBuilder.h"

namespace Tarvel::DOTween {

void NamedDOer::Describe(engine::TypeBuilder<NamedDOer>& type) {
    type.Field("tweenName", &NamedDOer::tweenName);
    type.Field("tween", &NamedDOer::tween);
    type.Field("playOptions", &NamedDOer::playOptions);
    type.Field("killOptions", &NamedDOer::killOptions);
}

} // namespace Tarvel::DOTween
