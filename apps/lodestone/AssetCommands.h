#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone asset new ENTRY PATH`: writes a new data asset of the class
// with that asset menu entry, holding the class's defaults. Never
// overwrites a file and never writes outside the assets folder.
int RunAssetNew(const CommandLine& line);

// `lodestone asset check`: loads every asset strictly.
int RunAssetCheck(const CommandLine& line);

} // namespace lodestone
