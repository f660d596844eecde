#pragma once

#include "engine/core/AtomicFile.h"

#include <filesystem>
#include <optional>

namespace engine {

// How many kept-aside copies of one file are kept: "<file>.corrupt" (the
// newest), then "<file>.corrupt.1" up to "<file>.corrupt.4" (the oldest).
inline constexpr int KeptAsideCopies = 5;

struct KeptAside {
    // Where the file went (set also when moving it failed).
    std::filesystem::path aside;
    // Why it could not be moved; the file is then where it was.
    std::optional<FileError> error;
};

// Moves an unusable file (or whatever is at `file`, links not followed) out
// of the way as "<file>.corrupt", so the next write cannot destroy what it
// held. Earlier copies move one number up first and the oldest beyond
// KeptAsideCopies is dropped, so a later fault never replaces the copy an
// earlier one kept.
[[nodiscard]] KeptAside KeepAside(const std::filesystem::path& file);

} // namespace engine
