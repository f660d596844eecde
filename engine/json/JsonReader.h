#pragma once

#include "engine/core/Result.h"
#include "engine/json/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects inside one JSON text may nest at most this deep;
// deeper text is refused before it is parsed, so no reader recurses without bound.
inline constexpr int maxJsonDepth = 256;

// Why a JSON text could not be read. The problem never quotes the text
// itself, so a secret in a broken file does not reach the log.
struct JsonReadError {
    // 1-based line and column (in bytes) of the character where reading stopped.
    std::size_t line = 1;
    std::size_t column = 1;
    // JSON pointer of the value being read, where one is known (a number out of range).
    std::string pointer;
    std::string problem;

    // "line 3, column 14: <problem>".
    std::string Describe() const;
};

// Parses `text` as one JSON document. Never throws for bad text: syntax errors,
// a NUL byte anywhere, a key repeated in one object, numbers beyond the range
// of a double and nesting deeper than `maxDepth` come back as an error.
Result<Json, JsonReadError> ReadJson(std::string_view text, int maxDepth = maxJsonDepth);

} // namespace engine
