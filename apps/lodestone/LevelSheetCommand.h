#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone level sheet [--levels FROM-TO] -o FILE.png`: boots each level
// headless in a world of its own (progress in a scratch folder) and draws it
// twice into a hidden window, as the player first sees it and from straight
// above with the interface hidden; the views, numbered, go side by side into
// one PNG. Needs no display: SDL's offscreen driver serves when none is there.
int RunLevelSheet(const CommandLine& line);

} // namespace lodestone
