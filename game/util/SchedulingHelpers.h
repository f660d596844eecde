#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/util/ExtensionTypes.h"

#include <utility>

// A delayed call run as a timed routine. A base of both Extension classes.
template <typename Family> class SchedulingHelpers : public ExtensionTypes<Family> {
public:
    // Starts RunTask(delay, task) on `behaviour` and returns at once. The
    // routine belongs to the behaviour's object: destroying or deactivating
    // it first cancels the call.
    static void Run(engine::Behaviour& behaviour, float delay, typename ExtensionTypes<Family>::Task task) {
        behaviour.StartRoutine(RunTask(delay, std::move(task)));
    }

    // A routine, not yet started, that waits `delay` seconds of game time
    // (standing still while the time scale is 0), then invokes `task` once
    // and ends. An absent task is a programmer error: it asserts when the
    // delay has elapsed, and nothing runs.
    static engine::Routine RunTask(float delay, typename ExtensionTypes<Family>::Task task) {
        co_await engine::WaitForSeconds{delay};
        ENGINE_ASSERT(static_cast<bool>(task), "a scheduled task is empty");
        if (task) {
            task();
        }
    }
};
