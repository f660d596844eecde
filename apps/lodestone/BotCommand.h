#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone bot [--levels FROM-TO] [--seed N] [--report FILE] [--badly]`:
// plays each level headless in a world of its own (the progress set to
// that level in a scratch data directory), through the input queue as a
// finger would, for at most 90 s of game time. Prints one line per level and
// with --report writes them as a JSON array of {level, won, gameSeconds,
// throws, taken, seed}. Exit code 0 only when every level played was won.
int RunBot(const CommandLine& line);

} // namespace lodestone
