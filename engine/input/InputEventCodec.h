#pragma once

#include "engine/core/Input.h"
#include "engine/json/Json.h"

#include <stdexcept>
#include <string>

namespace engine {

// Why a recording's JSON could not be read: where (a JSON pointer) and what was expected.
struct RecordingRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The field `name` of `object`; throws RecordingRefused (at `at`) when there is none.
const Json& RequiredField(const Json& object, const char* name, const std::string& at);
// `value` as a number; throws RecordingRefused (at `at`) when it is none.
double NumberAt(const Json& value, const std::string& at);

// An input event as a recording keeps it, with names as a person reads them:
//   {"pointer": "down", "kind": "touch", "id": 0, "position": [270, 288], "button": "left"}
//   {"key": "W", "pressed": true}
//   {"axis": "LeftX", "value": 0.5}
//   {"gamepadButton": "South", "pressed": true}
Json WriteInputEvent(const InputEvent& event);
// Reads one event strictly; throws RecordingRefused naming `at` and the field.
InputEvent ReadInputEvent(const Json& json, const std::string& at);

} // namespace engine
