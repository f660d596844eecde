#pragma once

#include "engine/core/Module.h"

namespace engine::sdk {

// The analytics stand-ins' module: registers their settings assets.
Module SdkModule();

} // namespace engine::sdk
