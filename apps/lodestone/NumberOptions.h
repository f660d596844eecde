#pragma once

#include "engine/core/RunLimits.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace CLI {
class Validator;
}

namespace lodestone {

// Limits of a run that stops by itself (and of the frame a screenshot is
// taken at): far beyond any real session, and small enough that the frame
// count they give always fits.
inline constexpr long MaximumFrames = engine::MaximumRunFrames;
inline constexpr double MaximumSeconds = 10'000'000.0;

// A whole number from 1 to `maximum`, written in decimal digits only. CLI11
// puts the option's name in front of the message.
CLI::Validator WholeNumberUpTo(long maximum);
// The same from `minimum`.
CLI::Validator WholeNumberBetween(long long minimum, long long maximum);

// A finite number from 0 to 1 (a share or a difficulty).
CLI::Validator UnitInterval();

// A finite number above 0 and at most `maximum` (infinities and NaN refused).
CLI::Validator FiniteNumberUpTo(double maximum);

// A range of level numbers, "N" (one level) or "FROM-TO", each a whole
// number from 1 to the highest level number a record may hold, FROM at
// most TO; nothing for any other text.
std::optional<std::pair<int, int>> ParseLevelRange(std::string_view text);
CLI::Validator LevelRange();

} // namespace lodestone
