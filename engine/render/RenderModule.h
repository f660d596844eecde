#pragma once

#include "engine/core/Module.h"

namespace engine {

// The render module: registers its reflected classes and provides RenderSystem in the Render slot.
Module RenderModule();

} // namespace engine
