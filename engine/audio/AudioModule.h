#pragma once

#include "engine/core/Module.h"

namespace engine {

// The audio module: the sound asset and the audio source, and the audio
// system in the Audio slot, which mixes each frame into the process's device.
Module AudioModule();

} // namespace engine
