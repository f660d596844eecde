#pragma once

#include "engine/json/Json.h"

#include <map>
#include <string>
#include <variant>

namespace engine::sdk {

// A value of an app event's parameter. Integers stay integers all the way
// into the journal; they are never turned into text or floating point.
using BoxedValue = std::variant<bool, int, double, std::string>;
using EventParameters = std::map<std::string, BoxedValue>;

Json ToJson(const BoxedValue& value);
Json ToJson(const EventParameters& parameters);

} // namespace engine::sdk
