/*
 * Turns one input event into a JSON object and back, so a recording can be read by a person.
 * Writing picks the object's fields from the event's type; reading goes the other way and picks
 * the type from the first telltale field it finds. Names are looked up by position in the lists
 * below, so both directions share one spelling. Whatever does not fit is thrown as
 * RecordingRefused, with the path of the offending value built up from the `at` each caller passes
 * down.
 */
#include "engine/input/InputEventCodec.h"

#include <array>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

// Names as a person reads them; the position in each list is the enum's value.
constexpr std::array<std::string_view, 4> phaseNames{"down", "move", "up", "cancel"};
// No assertion below covers this list, phaseNames or mouseButtonNames. When one of their enums
// gains or reorders a value, the list has to follow by hand, or events are written under the wrong
// name.
constexpr std::array<std::string_view, 2> kindNames{"mouse", "touch"};
constexpr std::array<std::string_view, 3> mouseButtonNames{"left", "right", "middle"};
constexpr std::array<std::string_view, 6> axisNames{"LeftX",  "LeftY",       "RightX",
                                                    "RightY", "LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, 8> gamepadButtonNames{
    "South", "East", "West", "North", "Back", "Start", "LeftShoulder", "RightShoulder"};
constexpr std::array<std::string_view, 11> namedKeys{
    "Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift"};
// Key's values run in three blocks that KeyName relies on: letters 0 to 25, digits 26 to 35, then
// namedKeys from 36, which makes 47 in all.
static_assert(static_cast<int>(Key::Count) == 26 + 10 + namedKeys.size());
static_assert(static_cast<std::size_t>(GamepadAxis::Count) == axisNames.size());
static_assert(static_cast<std::size_t>(GamepadButton::Count) == gamepadButtonNames.size());

// Finds the name from the block the key's value falls in: 22 gives "W", 30 gives "Digit4" and 36
// gives "Up". The key must be below Key::Count, since the last lookup is not checked.
std::string KeyName(Key key) {
    const int index = static_cast<int>(key);
    if (index < 26) {
        return std::string(1, static_cast<char>('A' + index));
    }
    if (index < 36) {
        return "Digit" + std::to_string(index - 26);
    }
    return std::string(namedKeys[static_cast<std::size_t>(index - 36)]);
}

// The position of the name `value` holds, which the caller casts to the enum. Matching is exact,
// with case; a value that is no string falls through to the same error as an unknown name.
template <std::size_t N>
std::size_t IndexOf(const std::array<std::string_view, N>& names, const Json& value, const std::string& at) {
    if (value.is_string()) {
        for (std::size_t index = 0; index < N; ++index) {
            if (names[index] == value.get<std::string>()) {
                return index;
            }
        }
    }
    std::string known;
    for (std::string_view name : names) {
        known += std::string(known.empty() ? "" : ", ") + '"' + std::string(name) + '"';
    }
    throw RecordingRefused(at + ": expected one of " + known);
}

// Only JSON's own true and false pass; 0, 1 and "true" are refused.
bool Flag(const Json& value, const std::string& at) {
    if (!value.is_boolean()) {
        throw RecordingRefused(at + ": expected true or false");
    }
    return value.get<bool>();
}

Vector2 Pair(const Json& value, const std::string& at) {
    if (!value.is_array() || value.size() != 2) {
        throw RecordingRefused(at + ": expected [x, y]");
    }
    return {static_cast<float>(NumberAt(value[0], at + "/0")),
            static_cast<float>(NumberAt(value[1], at + "/1"))};
}

} // namespace

// The result refers into `object`, so it must not outlive it. The key is checked first because
// subscripting a const object with an absent key is undefined.
const Json& RequiredField(const Json& object, const char* name, const std::string& at) {
    if (!object.is_object() || !object.contains(name)) {
        throw RecordingRefused(at + ": expected a field \"" + name + "\"");
    }
    return object[name];
}

double NumberAt(const Json& value, const std::string& at) {
    if (!value.is_number()) {
        throw RecordingRefused(at + ": expected a number");
    }
    return value.get<double>();
}

Json WriteInputEvent(const InputEvent& event) {
    return std::visit(
        [](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, PointerEvent>) {
                // The braces around x and y become a JSON array, not an object, because their
                // first element is no string.
                return {{"pointer", phaseNames[static_cast<std::size_t>(value.phase)]},
                        {"kind", kindNames[static_cast<std::size_t>(value.kind)]},
                        {"id", value.id},
                        {"position", {value.position.x, value.position.y}},
                        {"button", mouseButtonNames[static_cast<std::size_t>(value.button)]}};
            } else if constexpr (std::is_same_v<T, KeyEvent>) {
                return {{"key", KeyName(value.key)}, {"pressed", value.pressed}};
            } else if constexpr (std::is_same_v<T, GamepadAxisEvent>) {
                return {{"axis", axisNames[static_cast<std::size_t>(value.axis)]}, {"value", value.value}};
            } else if constexpr (std::is_same_v<T, FocusEvent>) {
                return {{"focus", value.focused}};
            } else {
                // The last branch takes the one type left, the gamepad button event. A new event
                // type would land here too, so give it a branch of its own above.
                return {{"gamepadButton", gamepadButtonNames[static_cast<std::size_t>(value.button)]},
                        {"pressed", value.pressed}};
            }
        },
        event);
}

// The fields are tried in a fixed order, so an object with both "pointer" and "key" is read as a
// pointer event. Fields the chosen event does not use are ignored.
InputEvent ReadInputEvent(const Json& json, const std::string& at) {
    if (!json.is_object()) {
        throw RecordingRefused(at + ": expected an event object");
    }
    if (json.contains("pointer")) {
        PointerEvent pointer;
        pointer.phase = static_cast<PointerPhase>(IndexOf(phaseNames, json["pointer"], at + "/pointer"));
        pointer.kind =
            static_cast<PointerKind>(IndexOf(kindNames, RequiredField(json, "kind", at), at + "/kind"));
        const double id = NumberAt(RequiredField(json, "id", at), at + "/id");
        // The range is tested before the cast, which is undefined for a double that does not fit
        // an int. The last test then refuses fractions: 2.5 becomes 2 and differs, while 3.0
        // passes.
        if (id < 0 || id > 31 || id != static_cast<int>(id)) {
            throw RecordingRefused(at + "/id: expected a whole number from 0 to 31");
        }
        pointer.id = static_cast<int>(id);
        pointer.position = Pair(RequiredField(json, "position", at), at + "/position");
        pointer.button = static_cast<MouseButton>(
            IndexOf(mouseButtonNames, RequiredField(json, "button", at), at + "/button"));
        return pointer;
    }
    if (json.contains("key")) {
        // Searches by calling KeyName for each key instead of undoing its arithmetic, so reading
        // accepts exactly the names that writing produces.
        for (int index = 0; index < static_cast<int>(Key::Count); ++index) {
            if (json["key"].is_string() &&
                json["key"].get<std::string>() == KeyName(static_cast<Key>(index))) {
                return KeyEvent{static_cast<Key>(index),
                                Flag(RequiredField(json, "pressed", at), at + "/pressed")};
            }
        }
        throw RecordingRefused(at + "/key: expected a key name (A to Z, Digit0 to Digit9, Up, Space, ...)");
    }
    if (json.contains("axis")) {
        return GamepadAxisEvent{
            static_cast<GamepadAxis>(IndexOf(axisNames, json["axis"], at + "/axis")),
            static_cast<float>(NumberAt(RequiredField(json, "value", at), at + "/value"))};
    }
    if (json.contains("gamepadButton")) {
        return GamepadButtonEvent{static_cast<GamepadButton>(IndexOf(
                                      gamepadButtonNames, json["gamepadButton"], at + "/gamepadButton")),
                                  Flag(RequiredField(json, "pressed", at), at + "/pressed")};
    }
    if (json.contains("focus")) {
        return FocusEvent{Flag(json["focus"], at + "/focus")};
    }
    throw RecordingRefused(at +
                           ": expected one of \"pointer\", \"key\", \"axis\", \"gamepadButton\" or \"focus\"");
}

} // namespace engine
