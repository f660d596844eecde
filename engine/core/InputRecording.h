#pragma once

#include "engine/core/Input.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Every input event of a run with the frame it was pushed for, the seed of
// the run's random generator and the screen's size in pixels: what a replay
// needs to play the run again exactly. Pointer positions are kept in pixels
// as they were pushed, so a replay at the recorded size pushes the same
// values. Saved as JSON:
//
//   {"seed": 7, "screen": [540, 960], "length": 812, "frames": [
//     {"frame": 3, "events": [
//       {"pointer": "down", "kind": "touch", "id": 0, "position": [270, 288], "button": "left"},
//       {"key": "W", "pressed": true},
//       {"axis": "LeftX", "value": 0.5},
//       {"gamepadButton": "South", "pressed": true}]}]}
class InputRecording {
public:
    struct Frame {
        long frame = 0;
        std::vector<InputEvent> events;
    };

    std::uint32_t seed = 0;
    Vector2 screen{1.0f};
    // In frame order, only frames that had events.
    std::vector<Frame> frames;
    // How many frames the run lasted (0 when not known, as in older files):
    // a replay that is given no limit of its own stops there, where the run did.
    long length = 0;

    // Adds the events pushed for `frame` (frames are added in order; none is kept for an empty frame).
    void Add(long frame, const std::vector<InputEvent>& events);

    // Writes the file whole; false with the reason in `error` when it cannot.
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // Reads a recording strictly; nothing, with the reason in `error` (naming
    // the frame entry and the field) when the text is not one.
    static std::optional<InputRecording> Parse(const std::string& text, std::string& error);
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);
};

// Plays a recording back: before each frame, pushes the events recorded for it.
class InputReplayer {
public:
    explicit InputReplayer(InputRecording recording) : recording(std::move(recording)) {}
    void PushDue(Input& input, long frame);
    const InputRecording& Recording() const { return recording; }

private:
    InputRecording recording;
    std::size_t next = 0;
};

} // namespace engine
