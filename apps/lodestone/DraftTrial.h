#pragma once

#include "apps/lodestone/LevelPlay.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class AssetDatabase;
}

namespace lodestone {

struct DraftLevel;

// The files of one draft level named `name`, as they are written: the level
// file, its template and its baked navigation mesh.
struct DraftFiles {
    std::string name;
    std::string level;
    std::string levelTemplate;
    std::string navMesh;
};

// The seeds a draft is played with: with each, the bot wins it and loses it played badly.
inline constexpr std::uint32_t TrialSeeds[] = {1, 2, 3};

// What became of one candidate draft: kept, or why not, and how the bot fared.
struct DraftVerdict {
    bool kept = false;
    std::string reason;
    LevelResult well;
    LevelResult badly;
};

// Puts one candidate draft through everything a shipped level passes: writes
// its level file and template into `staging` (which `database` lays over its
// "levels" folder), bakes its navigation mesh there, runs the level checker and
// the start-view check on it, and lets the bot play it well (it must win within
// LevelSeconds) and badly (it must be caught), with `seed`. The data
// directory must be a scratch folder: the runs store their progress there.
// `files` receives what was written.
DraftVerdict TryDraft(engine::AssetDatabase& database, const std::filesystem::path& staging,
                      const std::string& name, const DraftLevel& level, DraftFiles& files);

} // namespace lodestone
