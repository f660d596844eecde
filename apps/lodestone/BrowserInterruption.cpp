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

// No signal can end the process early here, so a scratch folder is only ever
// removed by its owner on the way out.
void Interruption::RemoveOnEnd(const std::filesystem::path&) {}

Interruption::FrameLoop::FrameLoop() = default;
Interruption::FrameLoop::~FrameLoop() = default;

} // namespace lodestone
