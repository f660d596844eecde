#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Keys keep their written order, so files the engine writes read naturally
// and formats whose key order matters stay as they are.
using Json = nlohmann::ordered_json;

} // namespace engine
