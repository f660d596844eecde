#pragma once

#include "engine/core/Module.h"

namespace engine {

// The physics module: registers its reflected classes and provides PhysicsSystem in the Physics slot.
Module PhysicsModule();

} // namespace engine
