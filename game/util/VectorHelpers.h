#pragma once

#include "engine/core/Math.h"
#include "game/util/ExtensionTypes.h"

#include <cstdint>
#include <string>

// The name of an axis value ("X", "XZ" ...), or its number for a value without one.
std::string Vector3AxisName(std::int32_t value);
// Reports an axis value Add cannot spread a 2-component vector over.
void WarnAddAxes(std::int32_t axes);

// Value helpers over 2- and 3-component vectors: each takes its vector by
// value and returns a new one. A base of both Extension classes.
template <typename Family> class VectorHelpers : public ExtensionTypes<Family> {
public:
    static engine::Vector3 OverrideX(engine::Vector3 vector, float x) { return {x, vector.y, vector.z}; }
    static engine::Vector3 OverrideY(engine::Vector3 vector, float y) { return {vector.x, y, vector.z}; }
    static engine::Vector3 OverrideZ(engine::Vector3 vector, float z) { return {vector.x, vector.y, z}; }
    static engine::Vector3 AddX(engine::Vector3 vector, float x) {
        return {vector.x + x, vector.y, vector.z};
    }
    static engine::Vector3 AddY(engine::Vector3 vector, float y) {
        return {vector.x, vector.y + y, vector.z};
    }
    static engine::Vector3 AddZ(engine::Vector3 vector, float z) {
        return {vector.x, vector.y, vector.z + z};
    }
    static engine::Vector3 MuliplyX(engine::Vector3 vector, float x) {
        return {vector.x * x, vector.y, vector.z};
    }
    static engine::Vector3 MuliplyY(engine::Vector3 vector, float y) {
        return {vector.x, vector.y * y, vector.z};
    }
    static engine::Vector3 MuliplyZ(engine::Vector3 vector, float z) {
        return {vector.x, vector.y, vector.z * z};
    }
    static engine::Vector3 Scale(engine::Vector3 vector, float xScale, float yScale, float zScale) {
        return {vector.x * xScale, vector.y * yScale, vector.z * zScale};
    }

    static engine::Vector2 OverrideX(engine::Vector2 vector, float x) { return {x, vector.y}; }
    static engine::Vector2 OverrideY(engine::Vector2 vector, float y) { return {vector.x, y}; }
    static engine::Vector2 AddX(engine::Vector2 vector, float x) { return {vector.x + x, vector.y}; }
    static engine::Vector2 AddY(engine::Vector2 vector, float y) { return {vector.x, vector.y + y}; }
    static engine::Vector2 MuliplyX(engine::Vector2 vector, float x) { return {vector.x * x, vector.y}; }
    static engine::Vector2 MuliplyY(engine::Vector2 vector, float y) { return {vector.x, vector.y * y}; }
    static engine::Vector2 Scale(engine::Vector2 vector, float xScale, float yScale) {
        return {vector.x * xScale, vector.y * yScale};
    }

    // `vector` plus `addVector` spread over two axes: XY adds (x, y, 0), XZ
    // (x, 0, y), YZ (0, x, y). Any other value logs the warning
    // "<axes> is not with Add(Vector2, Vector3Axis)" and returns the zero
    // vector, not `vector`.
    static engine::Vector3 Add(engine::Vector3 vector, engine::Vector2 addVector,
                               typename ExtensionTypes<Family>::Vector3Axis axes) {
        using Axis = typename ExtensionTypes<Family>::Vector3Axis;
        switch (axes) {
        case Axis::XY:
            return vector + engine::Vector3{addVector.x, addVector.y, 0.0f};
        case Axis::XZ:
            return vector + engine::Vector3{addVector.x, 0.0f, addVector.y};
        case Axis::YZ:
            return vector + engine::Vector3{0.0f, addVector.x, addVector.y};
        default:
            WarnAddAxes(static_cast<std::int32_t>(axes));
            return engine::Vector3{0.0f};
        }
    }
};
