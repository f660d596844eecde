/*
 * Builds a tween that carries the target along the preset's waypoints, which are passed on as they
 * are stored.
 */
#include "game/tween/DOPather.h"
#include "engine/core/TypeBuilder.h"

#include "engine/tween/TransformTweens.h"

namespace Tarvel::DOTween {

void DOPather::Describe(engine::TypeBuilder<DOPather>& type) {
    type.Field("Path", &DOPather::Path);
    type.Field("PathType", &DOPather::PathType);
    type.Field("PathMode", &DOPather::PathMode);
    type.Field("Resolution", &DOPather::Resolution);
    type.Field("PathColor", &DOPather::PathColor);
    type.Field("IsLocal", &DOPather::IsLocal);
}

engine::Tween DOPather::Prepare() {
    engine::Transform& target = Target();
    // IsLocal decides whether the same numbers are read as local or world positions, so switching
    // it on an existing preset moves the whole path unless the parent's space matches the world's.
    return IsLocal
               ? engine::Tweens::LocalPath(target, Path, Duration, PathType, PathMode, Resolution, PathColor)
               : engine::Tweens::Path(target, Path, Duration, PathType, PathMode, Resolution, PathColor);
}

} // namespace Tarvel::DOTween
