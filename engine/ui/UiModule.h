#pragma once

#include "engine/core/Module.h"

namespace engine {

// The ui module: registers its reflected classes and provides EventSystem in the EventSystem slot.
Module UiModule();

} // namespace engine
