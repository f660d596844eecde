#pragma once

#include "engine/core/Module.h"

namespace engine {

// The fx module: registers its reflected classes and provides FxSystem in the Effects slot.
Module FxModule();

} // namespace engine
