#pragma once

#include "engine/core/Module.h"

namespace engine {

// The nav module: registers its reflected classes and provides NavigationSystem in the Navigation slot.
Module NavModule();

} // namespace engine
