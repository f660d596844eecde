#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

// Runs `action`, which meets something at `fifo` that a careless open or read
// would wait on for ever (a FIFO, an endless device), and fails the test if
// it has not returned within a few seconds. A FIFO is then opened from the
// other end so that a blocked open or read comes back and the suite goes on;
// anything still stuck after that ends the test program with a message, as
// the suite could not go on either way.
template <typename Action> void ExpectNeverBlocksOn(const std::filesystem::path& fifo, Action action) {
    std::future<void> done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "blocked on the FIFO " << fifo;
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
        if (reader >= 0) {
            ::close(reader);
        }
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            std::fprintf(stderr, "still blocked on %s; ending the test program\n", fifo.c_str());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    done.get();
}

} // namespace testing_support
