#pragma once

#include "engine/core/Module.h"

namespace engine {

// The anim module: registers its reflected classes and provides AnimationSystem in the Animation slot.
Module AnimModule();

} // namespace engine
