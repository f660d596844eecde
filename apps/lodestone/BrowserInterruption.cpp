#include "apps/lodestone/Interruption.h"

// A page gets no signals, and node ends a process on Ctrl-C by itself: there
// is nothing to watch, so no watcher thread, and nothing ever asks to stop.
namespace lodestone {

void Interruption::Watch() {}

const std::atomic<bool>& Interruption::Flag() {
    static const std::atomic<bool> never{false};
    return never;
}

int Interruption::Signal() {
    return 0;
}

Interruption::FrameLoop::FrameLoop() = default;
Interruption::FrameLoop::~FrameLoop() = default;

} // namespace lodestone
