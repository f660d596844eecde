#pragma once

#include "engine/core/FreeLists.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

// Suspends a routine until `seconds` of game time have passed; it resumes
// on the first frame at or after that moment. Game time stands still while
// the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
};

// Suspends a routine until the next frame's routine phase. Frames go on at
// any time scale, so this wait ends even while game time stands still.
struct WaitForNextFrame {};

// A timed routine: a member function returning Routine, written with
// co_await WaitForSeconds{...}. Start it with Behaviour::StartRoutine; until
// then it has not run. The scheduler owns it once started.
class Routine {
public:
    struct promise_type {
        // What the routine waits for after its latest step: seconds, or -1 for "next frame".
        float waitSeconds = -1.0f;
        std::exception_ptr failure;

        // Routines start on game events in the middle of frames; their frames come from FreeLists.
        static void* operator new(std::size_t bytes) { return FreeLists::Allocate(bytes); }
        static void operator delete(void* memory, std::size_t bytes) noexcept { FreeLists::Free(memory, bytes); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait) {
            waitSeconds = wait.seconds < 0.0f ? 0.0f : wait.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForNextFrame) {
            waitSeconds = -1.0f;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // Hands the coroutine over to the scheduler.
    Handle Take() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle handle) : handle(handle) {}
    void Release() {
        if (handle) {
            handle.destroy();
        }
    }
    Handle handle;
};

} // namespace engine
