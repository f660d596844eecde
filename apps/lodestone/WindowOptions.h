#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace lodestone {

// The sides --window accepts, in points.
inline constexpr int MinimumWindowSide = 64;
inline constexpr int MaximumWindowSide = 8192;

// The command line's window, screenshot, recording and statistics options.
struct WindowOptions {
    // The window's size in points.
    int width = 540;
    int height = 960;
    // Whether --window chose the size (a replay otherwise opens at the recorded size).
    bool sizeChosen = false;
    // Write frame `screenshotFrame` (counted from 1) to this PNG, then exit.
    std::optional<std::filesystem::path> screenshot;
    // 1 to 600,000,000.
    long screenshotFrame = 1;
    // Record every frame with a transparent background into a new folder inside this one.
    std::optional<std::filesystem::path> record;
    // Print frames per second, frame time, draw calls and triangles once a second.
    bool stats = false;

    // Screenshots and recordings draw without anyone watching: a hidden
    // window, fixed frame times, and the offscreen driver when there is no display.
    bool Unattended() const { return screenshot.has_value() || record.has_value(); }
};

// Adds --window, --screenshot, --screenshot-frame, --record and --stats to `app`.
// `headless` is the --headless flag's option name, which the drawing options exclude.
void AddWindowOptions(CLI::App& app, WindowOptions& options, const std::string& headless);

} // namespace lodestone
