#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A pointer event of a script. The position is normalised to the screen:
// (0, 0) the bottom-left corner, (1, 1) the top-right, so one script fits
// any window size.
struct ScriptedPointer {
    PointerKind kind = PointerKind::Touch;
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    Vector2 position{0.0f};
    MouseButton button = MouseButton::Left;
};

// A deflection of the gamepad's left stick (each axis -1 to 1, +y up), held
// until the next one; the on-screen joystick reads it while no pointer holds it.
struct ScriptedStick {
    Vector2 deflection{0.0f};
};

// One entry of a script: when, and what is pushed into the input queue.
struct ScriptedInput {
    // Exactly one is set: the run's frame (0 is the first) or the game
    // seconds that must have passed before the frame begins.
    std::optional<long> frame;
    std::optional<double> seconds;
    std::variant<ScriptedPointer, ScriptedStick> event;
};

// Why a script could not be read: the entry (absent for the file as a
// whole), the JSON pointer of the offending value and what was expected.
struct InputScriptError {
    std::optional<std::size_t> entry;
    std::string pointer;
    std::string problem;

    // "<file>: entry 3 (/events/3/position): <problem>".
    std::string Describe(std::string_view file) const;
};

// A scripted input stream for repeatable runs, read from JSON:
//
//   {"events": [
//     {"frame": 30, "pointer": "down", "position": [0.5, 0.25]},
//     {"frame": 31, "pointer": "move", "position": [0.5, 0.4]},
//     {"seconds": 4.5, "pointer": "up", "position": [0.5, 0.4]},
//     {"frame": 400, "stick": [0.0, 1.0]}
//   ]}
//
// Every entry has exactly one of "frame" (a whole number >= 0) or "seconds"
// (a finite number >= 0), and exactly one of "pointer" ("down", "move",
// "up" or "cancel", with "position", and optionally "kind" ("touch", the
// default, or "mouse"), "id" (the finger, 0 to 9, touches only) and
// "button" ("left", the default, "right" or "middle", mice only)) or
// "stick" ([x, y]). An optional top-level "description" string is ignored.
// Any other key, value type or range is an error.
class InputScript {
public:
    // A script, or why there is none.
    using ParseResult = Result<InputScript, InputScriptError>;

    // Reads a script from JSON text. Never throws for bad text.
    static ParseResult Parse(std::string_view text);
    // The largest script file read: far more than a hand-written or generated
    // script needs, and small enough to parse in a modest amount of memory.
    static constexpr std::uintmax_t MaximumFileBytes = 16u << 20;

    // Reads the file at `path` as `level.dat` is read (a regular file of at
    // most MaximumFileBytes, never a FIFO or device); an unreadable file is
    // an error of the file as a whole.
    static ParseResult Load(const std::filesystem::path& path);

    const std::vector<ScriptedInput>& Entries() const { return entries; }

private:
    std::vector<ScriptedInput> entries;
};

// Feeds a script into a world's input queue, entry by entry in file order:
// before each frame, every entry whose moment has come and every entry
// after it that is also due. An entry is never delivered before the one
// written above it, so a script reads top to bottom as it plays.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script(std::move(script)) {}

    // Pushes the due entries before frame `frame` (0 for the run's first),
    // when `gameSeconds` of game time have passed; `screenSize` (pixels)
    // turns normalised positions into the queue's pixel positions.
    void PushDue(Input& input, long frame, double gameSeconds, Vector2 screenSize);
    // Whether every entry has been pushed.
    bool Finished() const { return next >= script.Entries().size(); }

private:
    InputScript script;
    std::size_t next = 0;
};

} // namespace engine
