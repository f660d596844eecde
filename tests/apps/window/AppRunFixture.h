#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace app_tests {

// The lodestone executable run the way a person or CI runs it, with its window
// drawn by SDL's offscreen driver (or no display at all).
class AppRunFixture : public ::testing::Test {
protected:
    // Runs lodestone with `arguments` under `environment` (VAR=value ... prefixes), seeded (unless it
    // replays a recording, which has its seed, or `seeded` is false), each run with a fresh data
    // directory; returns the exit code and keeps the combined output in `output`.
    int Run(const std::string& environment, const std::string& arguments, bool seeded = true) {
        const std::filesystem::path log = directory.Path() / "output.txt";
        const std::string seed = seeded && arguments.find("--replay") == std::string::npos ? "--seed 7" : "";
        const std::string command = fmt::format(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 {} {} "
            "--data-dir {} {} {} > {} 2>&1",
            environment, LODESTONE_EXECUTABLE, (directory.Path() / fmt::format("data-{}", ++runs)).string(),
            seed, arguments, log.string());
        const int status = std::system(command.c_str());
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path File(const std::string& name) const { return directory.Path() / name; }

    testing_support::TemporaryDirectory directory;
    std::string output;
    int runs = 0;
};

} // namespace app_tests
