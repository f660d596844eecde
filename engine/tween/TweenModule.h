#pragma once

#include "engine/core/Module.h"

namespace engine {

// The tweening module: provides TweenSystem in the Tweens slot.
Module TweenModule();

} // namespace engine
