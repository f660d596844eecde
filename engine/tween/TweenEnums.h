#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <utility>

namespace engine {

// How a looping tween repeats: from the start again, back and forth, or
// from where the last loop ended (each loop adds the change once more).
enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

// How a rotation tween reaches its end angles: the shortest way; through the
// literal Euler angles, whole turns included; or by adding the angles as a
// turn about the world axes or about the target's own axes.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

// How the waypoints of a path are joined.
enum class PathType : int { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

// Whether a path tween also turns the target along the path: not at all,
// freely, only about the up axis, or only about the forward axis.
enum class PathMode : int { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

// The one axis a look-at may turn about (None: any).
enum class AxisConstraint : int { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

template <> struct EnumNames<LoopType> {
    static constexpr std::array<std::pair<LoopType, const char*>, 3> names{
        {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}}};
};
template <> struct EnumNames<RotateMode> {
    static constexpr std::array<std::pair<RotateMode, const char*>, 4> names{
        {{RotateMode::Fast, "Fast"},
         {RotateMode::FastBeyond360, "FastBeyond360"},
         {RotateMode::WorldAxisAdd, "WorldAxisAdd"},
         {RotateMode::LocalAxisAdd, "LocalAxisAdd"}}};
};
template <> struct EnumNames<PathType> {
    static constexpr std::array<std::pair<PathType, const char*>, 3> names{
        {{PathType::Linear, "Linear"},
         {PathType::CatmullRom, "CatmullRom"},
         {PathType::CubicBezier, "CubicBezier"}}};
};
template <> struct EnumNames<PathMode> {
    static constexpr std::array<std::pair<PathMode, const char*>, 4> names{
        {{PathMode::Ignore, "Ignore"},
         {PathMode::Full3D, "Full3D"},
         {PathMode::TopDown2D, "TopDown2D"},
         {PathMode::Sidescroller2D, "Sidescroller2D"}}};
};
template <> struct EnumNames<AxisConstraint> {
    static constexpr std::array<std::pair<AxisConstraint, const char*>, 5> names{
        {{AxisConstraint::None, "None"},
         {AxisConstraint::X, "X"},
         {AxisConstraint::Y, "Y"},
         {AxisConstraint::Z, "Z"},
         {AxisConstraint::W, "W"}}};
};

} // namespace engine
