#pragma once

#include "engine/core/Printable.h"

#include <stdexcept>
#include <string>

namespace engine {

// A set-up error found while loading an asset: which file, where in it (a
// JSON pointer such as "/root/components/0/moveSpeed") and what was expected.
// The message escapes control characters: keys and values quoted from the
// file reach the terminal as text, never as escape sequences or new lines.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(Printable(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem)),
          file(std::move(file)), pointer(std::move(pointer)), problem(std::move(problem)) {}

    std::string file;
    std::string pointer;
    std::string problem;
};

} // namespace engine
