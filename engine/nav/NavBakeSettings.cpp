/*
 * Registers the bake settings with the type system under their field names, together with the
 * limits each value should keep. The limits matter to the mesh builder, which divides lengths by
 * the cell sizes.
 */
#include "engine/nav/NavBakeSettings.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

void NavBakeSettings::Describe(TypeBuilder<NavBakeSettings>& type) {
    type.Menu("Engine/NavBakeSettings", "NavBakeSettings");
    type.Field("agentRadius", &NavBakeSettings::agentRadius).minimum = 0.0;
    type.Field("agentHeight", &NavBakeSettings::agentHeight).minimum = 0.01;
    type.Field("agentClimb", &NavBakeSettings::agentClimb).minimum = 0.0;
    // Held by reference because the slope needs two limits: 0 is level ground and 90 a vertical
    // wall.
    FieldInfo& slope = type.Field("agentMaxSlope", &NavBakeSettings::agentMaxSlope);
    slope.minimum = 0.0;
    slope.maximum = 90.0;
    // Both cell sizes stay above zero because they are divisors in the bake.
    type.Field("cellSize", &NavBakeSettings::cellSize).minimum = 0.01;
    type.Field("cellHeight", &NavBakeSettings::cellHeight).minimum = 0.01;
    type.Field("regionMinSize", &NavBakeSettings::regionMinSize).minimum = 0.0;
    type.Field("regionMergeSize", &NavBakeSettings::regionMergeSize).minimum = 0.0;
    type.Field("edgeMaxLength", &NavBakeSettings::edgeMaxLength).minimum = 0.0;
    type.Field("edgeMaxError", &NavBakeSettings::edgeMaxError).minimum = 0.1;
    type.Field("detailSampleDistance", &NavBakeSettings::detailSampleDistance).minimum = 0.0;
    type.Field("detailSampleMaxError", &NavBakeSettings::detailSampleMaxError).minimum = 0.0;
}

} // namespace engine
