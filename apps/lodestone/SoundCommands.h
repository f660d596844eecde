#pragma once

#include "apps/lodestone/CommandLine.h"

namespace lodestone {

// `lodestone sound bake SOUND [-o FILE]`: synthesises a sound asset (a path
// inside the assets folder) and writes its samples as a 16-bit mono WAV file,
// next to the asset unless -o names another. A sound that cannot be loaded
// is an asset error naming the file and the field (exit code 3).
int RunSoundBake(const CommandLine& line);

} // namespace lodestone
