#pragma once

#include "apps/lodestone/WindowOptions.h"

#include <atomic>
#include <functional>
#include <memory>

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

    // Opens the window, or returns nullptr after saying in one line why the
    // game runs headless instead (no display, no GL context).
    static std::unique_ptr<WindowedPlay> Open(const WindowOptions& options);

    // Called before each frame's step with the frame's index (0 first),
    // after the window's events have been queued.
    using BeforeStep = std::function<void(engine::World& world, long frame)>;

    // Plays until the frame limit (-1: none), until the window closes or
    // Escape is pressed, or until `interrupted`. Returns the exit code.
    int Play(engine::World& world, long frameLimit, const std::atomic<bool>& interrupted,
             const BeforeStep& beforeStep);

private:
    struct Parts;
    explicit WindowedPlay(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts;
};

} // namespace lodestone
