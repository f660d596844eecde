#pragma once

#include "engine/core/Module.h"

namespace engine {

// The cameras module: registers its reflected classes and provides CameraSystem in the CameraBrain slot.
Module CameraModule();

} // namespace engine
