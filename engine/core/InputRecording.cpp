/*
 * Converts recorded input to and from JSON and feeds it back into an Input frame by frame. Save
 * writes the entries gathered by Add; Load reads a file and hands its text to Parse, which checks
 * each value as it builds the recording. The helpers throw Refused with the JSON path of the bad
 * value, and Parse turns that into the error text and an empty result. Entries must be in strictly
 * rising frame order: Parse refuses others, and InputReplayer walks them once from front to back,
 * so callers of Add have to keep that order too.
 */
#include "engine/core/InputRecording.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReader.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

// Names as a person reads them; the position in each list is the enum's value.
constexpr std::array<std::string_view, 4> phaseNames{"down", "move", "up", "cancel"};
// Like phaseNames, this list and mouseButtonNames mirror enums that have no Count member, so the
// assertions below don't cover them; their order and length are kept in step by hand.
constexpr std::array<std::string_view, 2> kindNames{"mouse", "touch"};
constexpr std::array<std::string_view, 3> mouseButtonNames{"left", "right", "middle"};
constexpr std::array<std::string_view, 6> axisNames{"LeftX",  "LeftY",       "RightX",
                                                    "RightY", "LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, 8> gamepadButtonNames{
    "South", "East", "West", "North", "Back", "Start", "LeftShoulder", "RightShoulder"};
constexpr std::array<std::string_view, 11> namedKeys{
    "Up", "Down", "Left", "Right", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift", "RightShift"};
// 26 letters + 10 digits + 11 named keys = 47 must equal Key::Count, so a key added to the enum
// without a name stops the build.
static_assert(static_cast<int>(Key::Count) == 26 + 10 + namedKeys.size());
static_assert(static_cast<std::size_t>(GamepadAxis::Count) == axisNames.size());
static_assert(static_cast<std::size_t>(GamepadButton::Count) == gamepadButtonNames.size());

// Relies on the enum's order of letters, digits, then named keys: Key::C is 2 and gives "C",
// Digit7 is 33 and gives "Digit7", Space is 40 and gives namedKeys[4]. Key::Count itself is not a
// valid argument.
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

// A reading error: where, and what was expected.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Callers cast the result straight to an enum, which holds because each list is in enum order.
// Matching is case-sensitive, and a value that is not a string ends in the same error as an
// unknown name.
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
    throw Refused(at + ": expected one of " + known);
}

// The result refers into `object` and lives no longer than it does. The key is checked first
// because indexing a const object requires it to be present.
const Json& Field(const Json& object, const char* name, const std::string& at) {
    if (!object.is_object() || !object.contains(name)) {
        throw Refused(at + ": expected a field \"" + name + "\"");
    }
    return object[name];
}

double Number(const Json& value, const std::string& at) {
    if (!value.is_number()) {
        throw Refused(at + ": expected a number");
    }
    return value.get<double>();
}

// Frames are counted in whole numbers that a long holds; the bound is checked before the cast,
// which would be undefined for larger values.
constexpr double MostFrames = 1e15;

// `above` is exclusive: with 4, the values 5 and 5.0 pass, while 4 and 5.5 are refused. Passing -1
// therefore admits frame 0.
long FrameNumber(const Json& value, double above, const std::string& at, const char* expected) {
    const double number = Number(value, at);
    if (!(number > above && number <= MostFrames) ||
        number != static_cast<double>(static_cast<long>(number))) {
        throw Refused(at + ": " + expected);
    }
    return static_cast<long>(number);
}

bool Flag(const Json& value, const std::string& at) {
    if (!value.is_boolean()) {
        throw Refused(at + ": expected true or false");
    }
    return value.get<bool>();
}

// The element's index joins the path, so a bad height in the screen size is reported at /screen/1.
Vector2 Pair(const Json& value, const std::string& at) {
    if (!value.is_array() || value.size() != 2) {
        throw Refused(at + ": expected [x, y]");
    }
    return {static_cast<float>(Number(value[0], at + "/0")), static_cast<float>(Number(value[1], at + "/1"))};
}

// The first key of each object ("pointer", "key", "axis" or "gamepadButton") is how Read tells the
// event types apart, so both functions must change together.
Json Write(const InputEvent& event) {
    return std::visit(
        [](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, PointerEvent>) {
                return {{"pointer", phaseNames[static_cast<std::size_t>(value.phase)]},
                        {"kind", kindNames[static_cast<std::size_t>(value.kind)]},
                        {"id", value.id},
                        {"position", {value.position.x, value.position.y}},
                        {"button", mouseButtonNames[static_cast<std::size_t>(value.button)]}};
            } else if constexpr (std::is_same_v<T, KeyEvent>) {
                return {{"key", KeyName(value.key)}, {"pressed", value.pressed}};
            } else if constexpr (std::is_same_v<T, GamepadAxisEvent>) {
                return {{"axis", axisNames[static_cast<std::size_t>(value.axis)]}, {"value", value.value}};
            } else {
                // This branch takes the one remaining alternative, GamepadButtonEvent; a further
                // type in the variant needs a branch of its own above.
                return {{"gamepadButton", gamepadButtonNames[static_cast<std::size_t>(value.button)]},
                        {"pressed", value.pressed}};
            }
        },
        event);
}

// The first identifying key found decides the type, tested in the order below; fields that the
// type doesn't use are ignored.
InputEvent Read(const Json& json, const std::string& at) {
    if (!json.is_object()) {
        throw Refused(at + ": expected an event object");
    }
    if (json.contains("pointer")) {
        PointerEvent pointer;
        pointer.phase = static_cast<PointerPhase>(IndexOf(phaseNames, json["pointer"], at + "/pointer"));
        pointer.kind = static_cast<PointerKind>(IndexOf(kindNames, Field(json, "kind", at), at + "/kind"));
        const double id = Number(Field(json, "id", at), at + "/id");
        // The range is tested before the cast so that the cast is defined; 2.5 becomes 2, differs
        // from the original and is refused.
        if (id < 0 || id > 31 || id != static_cast<int>(id)) {
            throw Refused(at + "/id: expected a whole number from 0 to 31");
        }
        pointer.id = static_cast<int>(id);
        pointer.position = Pair(Field(json, "position", at), at + "/position");
        pointer.button =
            static_cast<MouseButton>(IndexOf(mouseButtonNames, Field(json, "button", at), at + "/button"));
        return pointer;
    }
    if (json.contains("key")) {
        // Names are matched by building each key's name with KeyName, so exactly the spellings
        // that Write produces are accepted.
        for (int index = 0; index < static_cast<int>(Key::Count); ++index) {
            if (json["key"].is_string() &&
                json["key"].get<std::string>() == KeyName(static_cast<Key>(index))) {
                return KeyEvent{static_cast<Key>(index), Flag(Field(json, "pressed", at), at + "/pressed")};
            }
        }
        throw Refused(at + "/key: expected a key name (A to Z, Digit0 to Digit9, Up, Space, ...)");
    }
    if (json.contains("axis")) {
        return GamepadAxisEvent{static_cast<GamepadAxis>(IndexOf(axisNames, json["axis"], at + "/axis")),
                                static_cast<float>(Number(Field(json, "value", at), at + "/value"))};
    }
    if (json.contains("gamepadButton")) {
        return GamepadButtonEvent{static_cast<GamepadButton>(IndexOf(
                                      gamepadButtonNames, json["gamepadButton"], at + "/gamepadButton")),
                                  Flag(Field(json, "pressed", at), at + "/pressed")};
    }
    throw Refused(at + ": expected one of \"pointer\", \"key\", \"axis\" or \"gamepadButton\"");
}

} // namespace

// Frames without events get no entry, so gaps between frame numbers are normal and `length` is
// what tells of quiet frames after the last entry.
void InputRecording::Add(long frame, const std::vector<InputEvent>& events) {
    if (!events.empty()) {
        frames.push_back({frame, events});
    }
}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
    Json entries = Json::array();
    for (const Frame& entry : frames) {
        Json events = Json::array();
        for (const InputEvent& event : entry.events) {
            events.push_back(Write(event));
        }
        entries.push_back({{"frame", entry.frame}, {"events", std::move(events)}});
    }
    Json document = {{"seed", seed}, {"screen", {screen.x, screen.y}}};
    // A length of zero counts as not set and is left out; Parse then keeps the member's default.
    if (length > 0) {
        document["length"] = length;
    }
    document["frames"] = std::move(entries);
    if (const auto failed = WriteFileAtomically(file, document.dump() + "\n")) {
        error = failed->message;
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Parse(const std::string& text, std::string& error) {
    const JsonReadResult read = ReadJson(text);
    if (!read.document) {
        error = read.error->Describe();
        return std::nullopt;
    }
    const Json& document = *read.document;
    try {
        InputRecording recording;
        const double seed = Number(Field(document, "seed", ""), "/seed");
        // A double holds every 32-bit integer exactly, so comparing with the cast value only
        // refuses fractions: 7 passes, 7.5 does not. The range comes first to keep the cast
        // defined.
        if (seed < 0 || seed > 4294967295.0 ||
            seed != static_cast<double>(static_cast<std::uint32_t>(seed))) {
            throw Refused("/seed: expected a whole number from 0 to 4294967295");
        }
        recording.seed = static_cast<std::uint32_t>(seed);
        recording.screen = Pair(Field(document, "screen", ""), "/screen");
        if (!(recording.screen.x >= 1.0f && recording.screen.y >= 1.0f)) {
            throw Refused("/screen: expected a size of at least 1 x 1 pixels");
        }
        const Json& frames = Field(document, "frames", "");
        if (!frames.is_array()) {
            throw Refused("/frames: expected an array");
        }
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const std::string at = "/frames/" + std::to_string(index);
            // Starting from -1 lets the first entry be frame 0. After an entry for frame 12 the
            // next must be at least 13, which rules out duplicates and steps back.
            const long previous = recording.frames.empty() ? -1 : recording.frames.back().frame;
            const long frame =
                FrameNumber(Field(frames[index], "frame", at), static_cast<double>(previous), at + "/frame",
                            "expected a whole number above the previous entry's frame");
            const Json& events = Field(frames[index], "events", at);
            if (!events.is_array()) {
                throw Refused(at + "/events: expected an array");
            }
            Frame entry{frame, {}};
            for (std::size_t event = 0; event < events.size(); ++event) {
                entry.events.push_back(Read(events[event], at + "/events/" + std::to_string(event)));
            }
            recording.frames.push_back(std::move(entry));
        }
        if (document.contains("length")) {
            // Frames count from 0, so a last entry at frame 12 needs a length of at least 13;
            // without entries, 0 is accepted.
            const long last = recording.frames.empty() ? -1 : recording.frames.back().frame;
            recording.length = FrameNumber(document["length"], static_cast<double>(last), "/length",
                                           "expected a whole number of frames past the last entry's frame");
        }
        return recording;
    } catch (const Refused& refused) {
        // Only Refused is turned into an error text here; the partly built recording is dropped.
        error = refused.what();
        return std::nullopt;
    }
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode passes the bytes to the parser as stored, without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), error);
}

// Call this before the input's BeginFrame for `frame`, since pushed events wait in the queue until
// then. Entries whose frame was skipped are still delivered, in order: with entries at 3 and 5, a
// first call for frame 6 pushes both. `next` only moves forward, so no entry is pushed twice.
void InputReplayer::PushDue(Input& input, long frame) {
    while (next < recording.frames.size() && recording.frames[next].frame <= frame) {
        for (const InputEvent& event : recording.frames[next].events) {
            input.Push(event);
        }
        ++next;
    }
}

} // namespace engine
