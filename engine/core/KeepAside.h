#pragma once

#include "engine/core/Result.h"

#include <filesystem>

namespace engine {

// How many kept-aside copies of one file are kept: "<file>.corrupt" (the
// newest), then "<file>.corrupt.1" up to "<file>.corrupt.4" (the oldest).
inline constexpr int KeptAsideCopies = 5;

// Where KeepAside moves `file`: "<file>.corrupt".
std::filesystem::path AsideOf(const std::filesystem::path& file);

// Moves an unusable file (or whatever is at `file`, links not followed) out
// of the way as "<file>.corrupt", so the next write cannot destroy what it
// held. Earlier copies move one number up first and the oldest beyond
// KeptAsideCopies is dropped, so a later fault never replaces the copy an
// earlier one kept. Gives where the file went; on an error the file is where it was.
Result<std::filesystem::path> KeepAside(const std::filesystem::path& file);

} // namespace engine
