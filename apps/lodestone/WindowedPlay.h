#pragma once

#include "apps/lodestone/ExitCode.h"
#include "apps/lodestone/WindowOptions.h"

#include "engine/core/Result.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace lodestone {

// Plays a world in a window: SDL events into the input queue, the GL
// renderer after each frame, the F1 overlay, F12 screenshots, and the
// unattended modes (--screenshot, --record) that draw into a hidden window.
class WindowedPlay {
public:
    ~WindowedPlay();

    // Opens the window, or gives nullptr after saying in one line why the
    // game runs headless instead (no display, no GL context). A recording
    // folder (--record) that cannot be made is no reason to play headless:
    // the run exits with ExitFailure.
    static engine::Result<std::unique_ptr<WindowedPlay>, EarlyExit> Open(const WindowOptions& options);

    // Called before each frame's step with the frame's index (0 first) and
    // the step the frame would take (seconds), after the window's events have
    // been queued; returns the step the frame takes.
    using BeforeStep = std::function<float(engine::World& world, long frame, float step)>;

    // Readies the window to play `world`, just before its first frame.
    void Begin(engine::World& world);
    // Plays frame `frame` (0 first): the window's events, `beforeStep`, the
    // step, the drawing. Returns the exit code when the run ends with this
    // frame: the window closed or Escape pressed, the screenshot frame, a
    // recording that failed.
    std::optional<int> Frame(engine::World& world, long frame, const BeforeStep& beforeStep);
    // The exit code of a run that something else ended (its frame limit, a
    // signal): a failure, said in the log, when the screenshot frame never came.
    int End();

private:
    struct Parts;
    explicit WindowedPlay(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts;
};

} // namespace lodestone
