#pragma once

#include "engine/core/Module.h"

namespace engine {

// The assets module: registers its reflected classes.
Module AssetsModule();

} // namespace engine
