#pragma once

#include <cstdint>
#include <functional>

// The axis enumeration and callback type of one Extension class. Each
// Extension instantiates this with itself, so both classes have types of
// their own with identical definitions.
template <typename Family> struct ExtensionTypes {
    // Stored as a 32-bit integer.
    enum class Vector3Axis : std::int32_t { None = 0, X = 1, Y = 2, Z = 3, XY = 4, XZ = 5, YZ = 6, XYZ = 7 };

    // A callback that takes nothing and returns nothing; empty means absent.
    struct Task : std::function<void()> {
        using std::function<void()>::function;
    };
};
