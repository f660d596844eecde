/*
 * Turns SIGINT and SIGTERM into a request to stop, with a forced exit behind it. Watch blocks both
 * signals and starts a thread that takes them with sigwait; the first one sets the flag that loops
 * poll, and the thread then waits for the FrameLoop guard to go. EndNow is the way out when no
 * loop runs, the wait times out or a second signal comes.
 */
#include "apps/lodestone/Interruption.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fmt/format.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace lodestone {
namespace {

struct WatchState {
    std::atomic<int> signal{0};
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::condition_variable loopStopped;
    bool loopRunning = false;
    // Apart from `mutex`, which the watcher may hold when it ends the process.
    std::mutex folderMutex;
    std::filesystem::path folderToRemove;
};

WatchState& State() {
    static WatchState state;
    return state;
}

[[noreturn]] void EndNow(int signal) {
    {
        // Held during the removal so that RemoveOnEnd cannot change the path meanwhile. Errors are
        // ignored because the process ends either way.
        const std::scoped_lock lock(State().folderMutex);
        std::error_code ignored;
        if (!State().folderToRemove.empty()) {
            std::filesystem::remove_all(State().folderToRemove, ignored);
        }
    }
    const std::string message = fmt::format("lodestone: ended by {}\n", ::strsignal(signal));
    (void)!::write(STDERR_FILENO, message.data(), message.size());
    ::_exit(128 + signal);
}

// Runs on the watcher thread: the signals arrive here as ordinary events, so
// waiting on the frame loop needs nothing that is unsafe in a signal handler.
[[noreturn]] void WatchSignals(sigset_t signals) {
    WatchState& state = State();
    for (;;) {
        int signal = 0;
        if (::sigwait(&signals, &signal) != 0) {
            continue;
        }
        // exchange returns the earlier signal, 0 for the first, so only a later one ends the
        // process here. The number is stored before `requested` is set, so a loop that sees the
        // flag also finds the signal.
        if (state.signal.exchange(signal) != 0) {
            EndNow(signal);
        }
        state.requested = true;
        std::unique_lock lock(state.mutex);
        // wait_for releases the mutex while it waits, which lets the FrameLoop destructor take it.
        const bool stopped =
            state.loopRunning &&
            state.loopStopped.wait_for(lock, std::chrono::duration<double>(Interruption::GraceSeconds),
                                       [&state] { return !state.loopRunning; });
        if (!stopped) {
            EndNow(signal);
        }
    }
}

} // namespace

void Interruption::Watch() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WatchSignals, signals).detach();
}

const std::atomic<bool>& Interruption::Flag() {
    return State().requested;
}

int Interruption::Signal() {
    return State().signal.load();
}

void Interruption::RemoveOnEnd(const std::filesystem::path& folder) {
    const std::scoped_lock lock(State().folderMutex);
    State().folderToRemove = folder;
}

Interruption::FrameLoop::FrameLoop() {
    const std::scoped_lock lock(State().mutex);
    State().loopRunning = true;
}

Interruption::FrameLoop::~FrameLoop() {
    {
        const std::scoped_lock lock(State().mutex);
        // Cleared under the mutex, so the watcher cannot miss the change between its test and its
        // wait.
        State().loopRunning = false;
    }
    State().loopStopped.notify_all();
}

} // namespace lodestone
