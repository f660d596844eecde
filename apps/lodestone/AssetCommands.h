#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone asset new ENTRY PATH`: writes a new data asset of the class
// with that asset menu entry, holding the class's defaults. Never
// overwrites a file and never writes outside the assets folder.
int RunAssetNew(const CommandLine& line);

// `lodestone asset check`: loads every asset strictly and checks that every
// level's navigation mesh is up to date with its template.
int RunAssetCheck(const CommandLine& line);

// `lodestone check`: what `asset check` does, and every level checked for
// what would break it in play (its facade, packs, enemies, and the player
// and enemies standing on the mesh). Prints every problem; exit code 3 when
// there is any.
int RunCheck(const CommandLine& line);

} // namespace lodestone
