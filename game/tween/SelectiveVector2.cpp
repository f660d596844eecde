/*
 * Describes the fields and resolves the vector axis by axis: with ToX set, stored (5, 7) and
 * default (1, 2), GetValue returns (1, 7).
 */
#include "game/tween/SelectiveVector2.h"
#include "engine/core/TypeBuilder.h"

namespace Tarvel::General {

void SelectiveVector2::Describe(engine::TypeBuilder<SelectiveVector2>& type) {
    type.Field("ToType", &SelectiveVector2::ToType);
    type.Field("x", &SelectiveVector2::x);
    type.Field("y", &SelectiveVector2::y);
}

engine::Vector2 SelectiveVector2::GetValue(const engine::Vector2& defaultVector) const {
    return {HasToX() ? defaultVector.x : x, HasToY() ? defaultVector.y : y};
}

} // namespace Tarvel::General
