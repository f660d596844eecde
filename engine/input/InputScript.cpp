/*
 * Reads a JSON list of scripted pointer and stick entries and feeds them to the game when their
 * moment comes. Parse checks the document itself, then has an EntryReader check each entry; the
 * first problem is thrown as a Failure and returned as an error that names the place. Positions
 * stay fractions of the screen until InputScriptPlayer pushes them, so one script fits different
 * sizes. The player goes through the list in file order and never steps back.
 */
#include "engine/input/InputScript.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/AtomicFile.h"
#include "engine/json/JsonReader.h"
#include "engine/core/RunLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace engine {
namespace {

// The longest run the app plays (--frames); a later entry could never be delivered.
constexpr long MaximumFrame = MaximumRunFrames;
constexpr int MaximumTouchId = 9;

// A whole number within [lowest, highest], whatever JSON integer kind holds it.
std::optional<long> WholeNumber(const Json& value, long lowest, long highest) {
    // Unsigned must be asked first, because is_number_integer is true for unsigned values too, and
    // one too large for int64_t would then be read wrongly.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        // Compared as unsigned before the cast to long, so a huge value cannot wrap into the
        // range. This needs `highest` to be 0 or more.
        return number <= static_cast<std::uint64_t>(highest) && static_cast<long>(number) >= lowest
                   ? std::optional<long>(static_cast<long>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= lowest && number <= highest ? std::optional<long>(static_cast<long>(number))
                                                     : std::nullopt;
    }
    // Anything else ends here, including a number written with a decimal point such as 3.0.
    return std::nullopt;
}

// Thrown inside the reader only; Parse turns it into an InputScriptError.
struct Failure {
    InputScriptError error;
};

class EntryReader {
public:
    EntryReader(const Json& json, std::size_t index) : json(json), index(index) {}

    // The order of checks decides which problem is reported: unknown keys first, then the moment,
    // then the kind of entry. Later steps can count on `json` being an object.
    ScriptedInput Read() const {
        if (!json.is_object()) {
            Fail("", "expected an object");
        }
        CheckKeys();
        ScriptedInput input;
        ReadMoment(input);
        const bool pointer = json.contains("pointer");
        // Equal when both keys are present and when neither is, so one test refuses both cases.
        if (pointer == json.contains("stick")) {
            Fail("", "expected exactly one of \"pointer\" and \"stick\"");
        }
        if (pointer) {
            input.event = ReadPointer();
        } else {
            // These keys are known to CheckKeys, so on a stick entry they would otherwise be
            // ignored without a word.
            for (const char* key : {"position", "kind", "id", "button"}) {
                if (json.contains(key)) {
                    Fail(key, "belongs to pointer entries, not to \"stick\" ones");
                }
            }
            input.event = ScriptedStick{ReadPair("stick", -1.0, 1.0)};
        }
        return input;
    }

private:
    // Builds the place from the entry's index: "/events/4/id" for a key, "/events/4" when the key
    // is empty. It never returns, which is why ReadChoice can end with a call to it.
    [[noreturn]] void Fail(std::string_view key, std::string problem) const {
        std::string pointer = fmt::format("/events/{}", index);
        if (!key.empty()) {
            pointer += "/" + std::string(key);
        }
        throw Failure{InputScriptError{index, std::move(pointer), std::move(problem)}};
    }

    // Without this check a misspelled optional key, such as "buton", would quietly give the
    // default.
    void CheckKeys() const {
        static constexpr std::string_view known[] = {"frame",    "seconds", "pointer", "stick",
                                                     "position", "kind",    "id",      "button"};
        for (const auto& [key, value] : json.items()) {
            if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
                Fail(key,
                     "unknown key; expected frame, seconds, pointer, stick, position, kind, id or button");
            }
        }
    }

    // Sets exactly one of `frame` and `seconds`; PushDue tells the two apart by which one holds a
    // value, so frame 0 is a real moment and not an absent one.
    void ReadMoment(ScriptedInput& input) const {
        const bool frame = json.contains("frame");
        if (frame == json.contains("seconds")) {
            Fail("", "expected exactly one of \"frame\" and \"seconds\"");
        }
        if (frame) {
            input.frame = WholeNumber(json["frame"], 0, MaximumFrame);
            if (!input.frame) {
                Fail("frame", fmt::format("expected a whole number from 0 to {}", MaximumFrame));
            }
        } else {
            const Json& value = json["seconds"];
            // The type is tested first, since get<double> throws on a value that is no number.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
                Fail("seconds", "expected a finite number of seconds >= 0");
            }
            input.seconds = value.get<double>();
        }
    }

    ScriptedPointer ReadPointer() const {
        ScriptedPointer pointer;
        // No fallback, so the phase must be given. Read calls this only when "pointer" is present,
        // which ReadChoice needs in that case.
        pointer.phase = ReadChoice<PointerPhase>("pointer",
                                                 {{"down", PointerPhase::Down},
                                                  {"move", PointerPhase::Moved},
                                                  {"up", PointerPhase::Up},
                                                  {"cancel", PointerPhase::Cancelled}},
                                                 std::nullopt);
        pointer.kind = ReadChoice<PointerKind>(
            "kind", {{"touch", PointerKind::Touch}, {"mouse", PointerKind::Mouse}}, PointerKind::Touch);
        // Needed for each phase, "up" and "cancel" included.
        if (!json.contains("position")) {
            Fail("position", "a pointer entry needs its position [x, y], each 0 to 1");
        }
        pointer.position = ReadPair("position", 0.0, 1.0);
        if (json.contains("id")) {
            if (pointer.kind == PointerKind::Mouse) {
                Fail("id", "the mouse has no finger id");
            }
            const std::optional<long> id = WholeNumber(json["id"], 0, MaximumTouchId);
            if (!id) {
                Fail("id", fmt::format("expected a finger id from 0 to {}", MaximumTouchId));
            }
            pointer.id = static_cast<int>(*id);
        }
        // Checked apart from reading the button, because the fallback below would give touches the
        // left button either way.
        if (json.contains("button") && pointer.kind != PointerKind::Mouse) {
            Fail("button", "only mouse entries have a button");
        }
        pointer.button = ReadChoice<MouseButton>(
            "button",
            {{"left", MouseButton::Left}, {"right", MouseButton::Right}, {"middle", MouseButton::Middle}},
            MouseButton::Left);
        return pointer;
    }

    // Turns a name into its enum value. The fallback serves only an absent key: a key with an
    // unknown name or a value of another type is an error that lists the choices. Without a
    // fallback the caller must make sure the key exists.
    template <typename E>
    E ReadChoice(const char* key, std::initializer_list<std::pair<std::string_view, E>> choices,
                 std::optional<E> fallback) const {
        if (!json.contains(key) && fallback) {
            return *fallback;
        }
        const Json& value = json[key];
        if (value.is_string()) {
            for (const auto& [name, choice] : choices) {
                if (value.get<std::string>() == name) {
                    return choice;
                }
            }
        }
        std::string names;
        for (const auto& [name, choice] : choices) {
            names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        Fail(key, "expected one of " + names);
    }

    // Both bounds are included. The key must be present, and the size is tested before the
    // elements are touched.
    Vector2 ReadPair(const char* key, double lowest, double highest) const {
        const Json& value = json[key];
        const auto fits = [&](const Json& number) {
            return number.is_number() && std::isfinite(number.get<double>()) &&
                   number.get<double>() >= lowest && number.get<double>() <= highest;
        };
        if (!value.is_array() || value.size() != 2 || !fits(value[0]) || !fits(value[1])) {
            Fail(key, fmt::format("expected [x, y], each a number from {} to {}", lowest, highest));
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }

    // A reference into the parsed document, so a reader must not outlive it; Parse uses each one
    // within a single expression.
    const Json& json;
    std::size_t index;
};

// Scales fractions to pixels: (0.5, 0.25) on a 1080 by 1920 screen becomes (540, 480).
PointerEvent ToQueue(const ScriptedPointer& pointer, Vector2 screenSize) {
    return PointerEvent{pointer.kind, pointer.phase, pointer.id, pointer.position * screenSize,
                        pointer.button};
}

} // namespace

std::string InputScriptError::Describe(std::string_view file) const {
    // Tests whether an entry is named at all, so entry 0 counts. Problems of the file as a whole
    // have none and show just the pointer, if there is one.
    if (entry) {
        return fmt::format("{}: entry {} ({}): {}", file, *entry, pointer, problem);
    }
    return pointer.empty() ? fmt::format("{}: {}", file, problem)
                           : fmt::format("{}: {}: {}", file, pointer, problem);
}

InputScript::ParseResult InputScript::Parse(std::string_view text) {
    const Result<Json, JsonReadError> read = ReadJson(text);
    if (!read) {
        return InputScriptError{std::nullopt, read.Error().pointer, read.Error().Describe()};
    }
    const Json& document = *read;
    const auto fileError = [](std::string pointer, std::string problem) -> ParseResult {
        return InputScriptError{std::nullopt, std::move(pointer), std::move(problem)};
    };
    if (!document.is_object()) {
        return fileError("", "expected an object with an \"events\" list");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "events" && key != "description") {
            return fileError("/" + key, "unknown key; expected \"events\" or \"description\"");
        }
    }
    if (document.contains("description") && !document["description"].is_string()) {
        return fileError("/description", "expected a string");
    }
    if (!document.contains("events") || !document["events"].is_array()) {
        return fileError("/events", "expected a list of entries");
    }
    InputScript script;
    const Json& events = document["events"];
    script.entries.reserve(events.size());
    // Entries found before a problem are dropped with `script`: the result is the whole script or
    // an error. The order of moments is not checked.
    try {
        for (std::size_t index = 0; index < events.size(); ++index) {
            script.entries.push_back(EntryReader(events[index], index).Read());
        }
    } catch (const Failure& failure) {
        return failure.error;
    }
    return script;
}

InputScript::ParseResult InputScript::Load(const std::filesystem::path& path) {
    const Result<std::string, ReadError> read = ReadWholeFile(path, MaximumFileBytes);
    if (!read) {
        return InputScriptError{std::nullopt, "", "cannot be read (" + read.Error().cause + ")"};
    }
    return Parse(*read);
}

// Call with moments that do not go back. An entry waits for those before it: with frame 10 listed
// ahead of frame 5, both are pushed at frame 10.
void InputScriptPlayer::PushDue(Input& input, long frame, double gameSeconds, Vector2 screenSize) {
    const std::vector<ScriptedInput>& entries = script.Entries();
    for (; next < entries.size(); ++next) {
        const ScriptedInput& entry = entries[next];
        // The seconds can be read without a check because ReadMoment set them whenever it set no
        // frame.
        const bool due = entry.frame ? *entry.frame <= frame : *entry.seconds <= gameSeconds;
        if (!due) {
            return;
        }
        if (const auto* pointer = std::get_if<ScriptedPointer>(&entry.event)) {
            input.Push(ToQueue(*pointer, screenSize));
        } else {
            const Vector2 deflection = std::get<ScriptedStick>(entry.event).deflection;
            // One stick entry becomes two events, one per axis, with the values exactly as the
            // script gives them.
            input.Push(GamepadAxisEvent{GamepadAxis::LeftX, deflection.x});
            input.Push(GamepadAxisEvent{GamepadAxis::LeftY, deflection.y});
        }
    }
}

} // namespace engine
