/*
 * Describes the fields and mixes stored and default axes: with ToX and ToZ set (2 | 8 = 10),
 * stored (1, 2, 3) and default (7, 8, 9) give (7, 2, 9).
 */
#include "game/tween/SelectiveVector3.h"
#include "engine/core/TypeBuilder.h"

namespace Tarvel::General {

void SelectiveVector3::Describe(engine::TypeBuilder<SelectiveVector3>& type) {
    type.Field("ToType", &SelectiveVector3::ToType);
    type.Field("x", &SelectiveVector3::x);
    type.Field("y", &SelectiveVector3::y);
    type.Field("z", &SelectiveVector3::z);
}

engine::Vector3 SelectiveVector3::GetValue(const engine::Vector3& defaultVector) const {
    return {HasToX() ? defaultVector.x : x, HasToY() ? defaultVector.y : y, HasToZ() ? defaultVector.z : z};
}

} // namespace Tarvel::General
