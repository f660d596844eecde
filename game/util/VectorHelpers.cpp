/*
 * Turns an axis number into its name, or into its decimal digits outside 0 to 7, and logs a
 * warning naming a value that Add rejects.
 */
#include "game/util/VectorHelpers.h"

#include "engine/core/Log.h"

#include <array>

std::string Vector3AxisName(std::int32_t value) {
    static constexpr std::array<const char*, 8> names{"None", "X", "Y", "Z", "XY", "XZ", "YZ", "XYZ"};
    if (value >= 0 && value < static_cast<std::int32_t>(names.size())) {
        return names[static_cast<std::size_t>(value)];
    }
    return std::to_string(value);
}

void WarnAddAxes(std::int32_t axes) {
    engine::Log::Warning("{} is not with Add(Vector2, Vector3Axis)", Vector3AxisName(axes));
}
