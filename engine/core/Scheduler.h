#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
struct MethodInfo;

// Timed routines and delayed calls of one world. Waits for seconds and
// delayed calls count game time, so they stand still while the time scale
// is 0; a wait for the next frame counts frames, which go on at any scale.
// Nothing resumes in the frame that scheduled it. A steady frame allocates
// nothing here: calls are kept in due order as they are scheduled.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine's first step at once, then keeps it until it ends.
    void StartRoutine(Behaviour& owner, Routine routine, std::string name, double now, long frame);
    // Ends the routines of `owner` (all, or those started under `name`).
    void StopRoutines(const Behaviour& owner, std::string_view name = {});
    int RoutineCount(const Behaviour& owner) const;

    // Due `delaySeconds` of game time after `now`.
    void ScheduleCall(Behaviour& target, const MethodInfo& method, double now, double delaySeconds,
                      long frame);
    // Drops the pending calls of `target` (all, or only of `methodName`).
    void CancelCalls(const Behaviour& target, std::string_view methodName = {});
    bool HasCalls(const Behaviour& target, std::string_view methodName = {}) const;

    // Frame step 5: due delayed calls in due order, then due routines.
    void RunDue(double now, long frame);

private:
    struct RoutineEntry {
        // Entries come and go with routines, in the middle of frames.
        static void* operator new(std::size_t bytes) { return FreeLists::Allocate(bytes); }
        static void operator delete(void* memory, std::size_t bytes) noexcept { FreeLists::Free(memory, bytes); }

        Routine::Handle handle;
        Behaviour* owner = nullptr;
        LiveId ownerLife;
        std::string name;
        double resumeAt = 0.0;
        long suspendedFrame = 0;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        Behaviour* target = nullptr;
        LiveId targetLife;
        const MethodInfo* method = nullptr;
        double dueAt = 0.0;
        long scheduledFrame = 0;
        bool cancelled = false;
    };

    void RunDueCalls(double now, long frame);
    void RunDueRoutines(double now, long frame);
    void Resume(RoutineEntry& entry, double now, long frame);
    void Finish(RoutineEntry& entry);
    // Ends an entry's claim on its owner's count (once).
    void MarkStopped(RoutineEntry& entry);
    void MarkCancelled(DelayedCall& call);
    void Insert(DelayedCall call);
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    // In due order; equal times keep the order they were scheduled in.
    std::vector<DelayedCall> calls;
    // Calls scheduled while the due ones run join `calls` after the run.
    std::vector<DelayedCall> incomingCalls;
    bool runningCalls = false;
};

} // namespace engine
