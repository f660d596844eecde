#pragma once

#include "engine/core/Module.h"

namespace engine {

// The core module: registers its reflected classes and provides Input in the Input slot.
Module CoreModule();

} // namespace engine
