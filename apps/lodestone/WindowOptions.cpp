/*
 * Registers the options that shape a windowed run and writes what the user gives straight into the
 * caller's WindowOptions. CLI11 runs the option callbacks during the parse, so `options` has to
 * outlive it. The --headless flag must already be registered on `app`, because get_option throws
 * for a name it does not know.
 */
#include "apps/lodestone/WindowOptions.h"

#include "apps/lodestone/NumberOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace lodestone {
namespace {

// "WxH" with both sides from 64 to 8192 points.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character that is no digit, so each number
    // must end exactly where its side ends. "540x960" passes; "540x960px" fails because the height
    // stops at the "p", and "x960" fails because the width has no digits.
    const auto [widthEnd, widthError] = std::from_chars(begin, begin + cross, width);
    const auto [heightEnd, heightError] = std::from_chars(begin + cross + 1, end, height);
    if (widthError != std::errc() || heightError != std::errc() || widthEnd != begin + cross ||
        heightEnd != end || width < MinimumWindowSide || height < MinimumWindowSide ||
        width > MaximumWindowSide || height > MaximumWindowSide) {
        return std::nullopt;
    }
    return std::make_pair(width, height);
}

} // namespace

void AddWindowOptions(CLI::App& app, WindowOptions& options, const std::string& headless) {
    CLI::Option* headlessFlag = app.get_option(headless);
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               const auto size = ParseSize(text);
               // The size is read without a test because the check below runs ParseSize on the
               // same text first, and a text it refuses never gets here.
               options.width = size->first;
               options.height = size->second;
               options.sizeChosen = true;
           },
           "Window size in points, WxH (default 540x960)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return ParseSize(text) ? std::string() : "expected WxH, each side from 64 to 8192";
            },
            "WxH"))
        ->excludes(headlessFlag);
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot,
                                             "Write a PNG of the window at the chosen frame, then exit")
                                  ->excludes(headlessFlag);
    app.add_option("--screenshot-frame", options.screenshotFrame, "The frame --screenshot writes (default 1)")
        ->check(WholeNumberUpTo(MaximumFrames))
        ->needs(screenshot);
    app.add_option("--record", options.record,
                   "Record every frame with a transparent background as PNGs into a new folder inside DIR")
        ->excludes(headlessFlag);
    app.add_flag("--stats", options.stats,
                 "Print frames per second, frame time, draw calls and triangles each second")
        ->excludes(headlessFlag);
}

} // namespace lodestone
