#pragma once

#include "engine/core/Input.h"
#include "engine/core/Result.h"
#include "engine/core/RunLimits.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A screen's size in whole pixels, each side from 1 to MaximumScreenPixels.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
    bool operator==(const ScreenSize&) const = default;
};

// Every input event of a run with the frame it was pushed for, each frame's
// time step and the screen's size, and the seed of the run's random
// generator: what a replay needs to play the run again exactly, headless or
// in a window. Pointer positions are kept in pixels as they were pushed.
// Saved one line of JSON at a time, so a run can write its recording as it
// goes and a run that never ended leaves every line it finished:
//
//   {"format": 2, "seed": 7, "screen": [540, 960]}
//   {"frame": 0, "step": 0.0171}
//   {"frame": 3, "events": [{"key": "W", "pressed": true}]}
//   {"frame": 4, "step": 0.0166, "screen": [600, 960], "events": [
//     {"pointer": "down", "kind": "touch", "id": 0, "position": [270, 288], "button": "left"}]}
//   {"length": 812}
//
// An entry's "step" (seconds) and "screen" hold from its frame on until an
// entry changes them (before the first: FixedFrameSeconds and the first
// line's screen). Events are as WriteInputEvent writes them. The older form,
// one document {"seed", "screen", "length", "frames": [{"frame", "events"}]}
// written by earlier versions, is read too (its steps were all FixedFrameSeconds).
class InputRecording {
public:
    struct Frame {
        long frame = 0;
        // The time step of this frame and of those after it up to the next entry.
        float step = FixedFrameSeconds;
        // The screen from this frame on up to the next entry.
        ScreenSize screen;
        std::vector<InputEvent> events;
    };

    // The largest recording file read, and the largest one in the older form
    // (which is parsed whole, at several times its size in memory).
    static constexpr std::uintmax_t MaximumFileBytes = 128u << 20;
    static constexpr std::uintmax_t MaximumOlderFormBytes = 16u << 20;

    std::uint32_t seed = 0;
    // The screen at the run's first frame.
    ScreenSize screen;
    // In frame order: only frames that had events or changed the step or the screen.
    std::vector<Frame> frames;
    // How many frames the run lasted (0 when not known, as in older files):
    // a replay that is given no limit of its own stops there, where the run did.
    long length = 0;
    // False when the file ends without its last line, as a run that crashed or
    // was killed leaves it: it is then as long as its last entry.
    bool finished = true;

    // Keeps frame `frame` (frames are added in order, starting with `screen`
    // set) when it had events or changed the step or the screen; returns whether it did.
    bool Add(long frame, float step, ScreenSize screenOfFrame, const std::vector<InputEvent>& events);

    // The lines of the file, each ending in a new line: the first, the entry
    // frames[index] (read against the one before it) and the last.
    std::string FirstLine() const;
    std::string EntryLine(std::size_t index) const;
    std::string LastLine() const;

    // Writes the file whole and atomically.
    Result<void> Save(const std::filesystem::path& file) const;
    // Reads a recording strictly; the error names the line, the JSON pointer
    // and the field when the text is not one.
    static Result<InputRecording> Parse(const std::string& text);
    // Reads the file as `level.dat` is read (a regular file of at most
    // MaximumFileBytes, never a FIFO or a device), then parses it.
    static Result<InputRecording> Load(const std::filesystem::path& file);
};

// What a recording says of one frame being replayed.
struct ReplayedFrame {
    float step = FixedFrameSeconds;
    ScreenSize screen;
};

// Plays a recording back: before each frame, pushes the events recorded for it.
class InputReplayer {
public:
    explicit InputReplayer(InputRecording recording);

    // Pushes the events recorded for frames up to `frame` into `input`, their
    // pixel positions scaled from the recorded screen to `playedOn` (the
    // recorded screen itself when absent), and returns the frame's recorded
    // step and screen.
    ReplayedFrame PushDue(Input& input, long frame, std::optional<ScreenSize> playedOn = std::nullopt);
    const InputRecording& Recording() const { return recording; }

private:
    InputRecording recording;
    std::size_t next = 0;
    ReplayedFrame current;
};

} // namespace engine
