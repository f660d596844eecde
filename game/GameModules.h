#pragma once

#include "engine/core/Module.h"

// The game's own module: registers every reflected class of game/.
engine::Module GameModule();

// The table the game's worlds are made from: the core and every engine
// module the game uses, in dependency order, then the game's own. The app,
// the game's tests and the benchmarks all make their worlds from it.
engine::ModuleTable GameModules();
