#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// Boots the game from the "Boot" scene and plays until the frame or time
// limit, or until interrupted. Asset and set-up errors end it with ExitAssets.
int RunPlay(const PlayOptions& options);

} // namespace lodestone
