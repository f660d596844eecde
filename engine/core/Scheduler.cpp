#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// The moment a wait of `seconds` begun at `now` is over. A delay is a float
// and game time sums float frame lengths, each rounded by up to half a float
// step, so a wait that falls short by no more than that rounding is over:
// "0.2 s" at 0.02 s frames ends on the tenth frame, not the eleventh.
double DueAt(double now, double seconds) {
    return now + seconds * (1.0 - 2.0 * std::numeric_limits<float>::epsilon());
}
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
    entry->ownerLife = owner.Life();
    entry->name = std::move(name);
    ++owner.scheduledRoutines;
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
    entry.resumeAt = wait < 0.0f ? now : DueAt(now, wait);
    entry.suspendedFrame = frame;
}

void Scheduler::Finish(RoutineEntry& entry) {
    // The exception is stored in the coroutine's promise, so it must be copied out before destroy
    // frees that.
    std::exception_ptr failure = entry.handle.promise().failure;
    entry.handle.destroy();
    entry.handle = {};
    MarkStopped(entry);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Scheduler::MarkStopped(RoutineEntry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        if (LiveTable::Alive(entry.ownerLife)) {
            --entry.owner->scheduledRoutines;
        }
    }
}

void Scheduler::MarkCancelled(DelayedCall& call) {
    if (!call.cancelled) {
        call.cancelled = true;
        if (LiveTable::Alive(call.targetLife)) {
            --call.target->scheduledCalls;
        }
    }
}

void Scheduler::StopRoutines(const Behaviour& owner, std::string_view name) {
    // Most behaviours run none: deactivating or destroying many stays linear.
    if (owner.scheduledRoutines == 0) {
        return;
    }
    for (auto& entry : routines) {
        if (entry->owner != &owner || entry->stopped || (!name.empty() && entry->name != name)) {
            continue;
        }
        MarkStopped(*entry);
        // A routine that stops itself is still on the stack; it is destroyed when it suspends.
        if (!entry->running) {
            entry->handle.destroy();
            // An empty handle keeps the destructor from destroying the coroutine a second time.
            entry->handle = {};
        }
    }
}

int Scheduler::RoutineCount(const Behaviour& owner) const {
    return owner.scheduledRoutines;
}

void Scheduler::ScheduleCall(Behaviour& target, const MethodInfo& method, double now, double delaySeconds,
                             long frame) {
    const double dueAt = DueAt(now, delaySeconds);
    ++target.scheduledCalls;
    DelayedCall call{&target, target.Life(), &method, dueAt, frame, false};
    if (runningCalls) {
        incomingCalls.push_back(std::move(call));
    } else {
        Insert(std::move(call));
    }
}

Scheduler::Scheduler() {
    // Game events schedule calls and start routines in the middle of frames: room for a busy
    // level's (every enemy of a crowded level schedules its end as it dies) up front.
    calls.reserve(256);
    incomingCalls.reserve(64);
    routines.reserve(64);
}

void Scheduler::Insert(DelayedCall call) {
    // With calls due at 1.0, 2.0 and 3.0, a new one for 2.0 goes in just before 3.0, behind its
    // equal.
    const auto after = std::ranges::upper_bound(calls, call.dueAt, {}, &DelayedCall::dueAt);
    calls.insert(after, std::move(call));
}

void Scheduler::CancelCalls(const Behaviour& target, std::string_view methodName) {
    if (target.scheduledCalls == 0) {
        return;
    }
    // Both lists are searched, as a running method may cancel a call scheduled earlier in the same
    // run.
    for (std::vector<DelayedCall>* list : {&calls, &incomingCalls}) {
        for (DelayedCall& call : *list) {
            if (call.target == &target && (methodName.empty() || call.method->name == methodName)) {
                MarkCancelled(call);
            }
        }
    }
}

bool Scheduler::HasCalls(const Behaviour& target, std::string_view methodName) const {
    if (target.scheduledCalls == 0) {
        return false;
    }
    const auto pending = [&](const DelayedCall& call) {
        return !call.cancelled && LiveTable::Alive(call.targetLife) && call.target == &target &&
               (methodName.empty() || call.method->name == methodName);
    };
    return std::ranges::any_of(calls, pending) || std::ranges::any_of(incomingCalls, pending);
}

void Scheduler::RunDue(double now, long frame) {
    // Back to direct insertion even when a called method throws.
    struct Running {
        bool& flag;
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
    };
    {
        const Running running(runningCalls);
        RunDueCalls(now, frame);
    }
    // If a method throws, this clean-up and the merge are skipped; incoming calls then wait for
    // the next RunDue.
    std::erase_if(calls, [](const DelayedCall& call) { return call.cancelled; });
    for (DelayedCall& call : incomingCalls) {
        Insert(std::move(call));
    }
    incomingCalls.clear();
    RunDueRoutines(now, frame);
}

void Scheduler::RunDueCalls(double now, long frame) {
    for (std::size_t i = 0; i < calls.size() && calls[i].dueAt <= now; ++i) {
        DelayedCall& call = calls[i];
        if (call.cancelled || call.scheduledFrame >= frame) {
            continue;
        }
        if (!LiveTable::Alive(call.targetLife)) {
            call.cancelled = true;
            continue;
        }
        MarkCancelled(call);
        call.method->call(Instance{.component = call.target}, MethodArgument{});
    }
}

void Scheduler::RunDueRoutines(double now, long frame) {
    const std::size_t routineCount = routines.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& entry = *routines[i];
        if (entry.stopped || entry.suspendedFrame >= frame || entry.resumeAt > now) {
            continue;
        }
        if (!LiveTable::Alive(entry.ownerLife)) {
            MarkStopped(entry);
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
