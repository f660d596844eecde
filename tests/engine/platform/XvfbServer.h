#pragma once

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform_test {

// A private X server (Debian's xvfb) for the tests that need a real window:
// it picks a free display number itself (-displayfd), so parallel suites
// never collide, and is stopped when the object goes.
class XvfbServer {
public:
    XvfbServer() {
        int channel[2];
        if (pipe(channel) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        // The server writes its display number once it accepts connections.
        char buffer[16] = {};
        std::size_t length = 0;
        while (length + 1 < sizeof buffer) {
            const ssize_t got = read(channel[0], buffer + length, 1);
            if (got <= 0 || buffer[length] == '\n') {
                break;
            }
            length += static_cast<std::size_t>(got);
        }
        close(channel[0]);
        buffer[length] = '\0';
        if (length > 0) {
            display = std::string(":") + buffer;
        }
    }
    ~XvfbServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server could not start.
    const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

} // namespace platform_test
