#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace engine {
namespace {
// Summing frame times in floating point drifts by far less than this; it
// keeps "0.5 s" from resuming a frame late because 30 frames summed to 0.49999...
constexpr double TimeTolerance = 1e-9;
} // namespace

Scheduler::~Scheduler() {
    for (auto& entry : routines) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

void Scheduler::StartRoutine(Behaviour& owner, Routine routine, std::string name, double now, long frame) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = routine.Take();
    entry->owner = &owner;
    entry->ownerToken = owner.Token();
    entry->name = std::move(name);
    RoutineEntry& added = *entry;
    routines.push_back(std::move(entry));
    Resume(added, now, frame);
}

void Scheduler::Resume(RoutineEntry& entry, double now, long frame) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.stopped || entry.handle.done()) {
        Finish(entry);
        return;
    }
    const float wait = entry.handle.promise().waitSeconds;
    entry.resumeAt = wait < 0.0f ? now : now + wait;
    entry.suspendedFrame = frame;
}

void Scheduler::Finish(RoutineEntry& entry) {
    std::exception_ptr failure = entry.handle.promise().failure;
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Scheduler::StopRoutines(const Behaviour& owner, std::string_view name) {
    for (auto& entry : routines) {
        if (entry->owner != &owner || entry->stopped || (!name.empty() && entry->name != name)) {
            continue;
        }
        entry->stopped = true;
        // A routine that stops itself is still on the stack; it is destroyed when it suspends.
        if (!entry->running) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
}

int Scheduler::RoutineCount(const Behaviour& owner) const {
    return static_cast<int>(std::ranges::count_if(
        routines, [&](const auto& entry) { return entry->owner == &owner && !entry->stopped; }));
}

void Scheduler::ScheduleCall(Behaviour& target, const MethodInfo& method, double dueAt, long frame) {
    calls.push_back(DelayedCall{&target, target.Token(), &method, dueAt, frame, false});
}

void Scheduler::CancelCalls(const Behaviour& target, std::string_view methodName) {
    for (DelayedCall& call : calls) {
        if (call.target == &target && (methodName.empty() || call.method->name == methodName)) {
            call.cancelled = true;
        }
    }
}

bool Scheduler::HasCalls(const Behaviour& target, std::string_view methodName) const {
    return std::ranges::any_of(calls, [&](const DelayedCall& call) {
        return !call.cancelled && call.targetToken->Alive() && call.target == &target &&
               (methodName.empty() || call.method->name == methodName);
    });
}

void Scheduler::RunDue(double now, long frame) {
    // Calls in the order they fall due; equal times keep the order they were made in.
    std::stable_sort(calls.begin(), calls.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.dueAt < b.dueAt; });
    const std::size_t callCount = calls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall call = calls[i];
        if (call.cancelled || !call.targetToken->Alive()) {
            calls[i].cancelled = true;
            continue;
        }
        if (call.scheduledFrame >= frame || call.dueAt > now + TimeTolerance) {
            continue;
        }
        calls[i].cancelled = true;
        call.method->call(Instance{.component = call.target}, MethodArgument{});
    }
    std::erase_if(calls, [](const DelayedCall& call) { return call.cancelled; });

    const std::size_t routineCount = routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& entry = *routines[i];
        if (entry.stopped || entry.suspendedFrame >= frame || entry.resumeAt > now + TimeTolerance) {
            continue;
        }
        if (!entry.ownerToken->Alive()) {
            entry.stopped = true;
            entry.handle.destroy();
            entry.handle = {};
            continue;
        }
        Resume(entry, now, frame);
    }
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(routines, [](const auto& entry) { return entry->stopped && !entry->running; });
}

} // namespace engine
