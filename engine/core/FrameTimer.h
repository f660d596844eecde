#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

// The parts of a frame whose cost the debug overlay shows, in frame order.
// Module systems count where their slot runs: the input and interface-event
// systems under Input, physics under FixedSteps, navigation, animation,
// tweens and effects (particles, trails) each under their own, the camera
// brain, haptics and audio under LateUpdate.
enum class FramePhase {
    Input,
    FixedSteps,
    // Start of new behaviours, Update, delayed calls and routines.
    Update,
    Navigation,
    Animation,
    Tweens,
    Effects,
    // LateUpdate and the systems' late step.
    LateUpdate,
    Render,
    // Deferred destructions and a requested scene load.
    EndOfFrame,
    Count
};

inline constexpr std::size_t FramePhaseCount = static_cast<std::size_t>(FramePhase::Count);

// Real seconds spent in each phase of one frame.
struct FrameTimings {
    std::array<double, FramePhaseCount> seconds{};

    double& operator[](FramePhase phase) { return seconds[static_cast<std::size_t>(phase)]; }
    double operator[](FramePhase phase) const { return seconds[static_cast<std::size_t>(phase)]; }
    double Total() const;
    // "input", "fixed steps", ... as the overlay labels them.
    static const char* Name(FramePhase phase);
};

// Splits the world's frame into phases by the steady clock. Off by default,
// so that a frame that nobody watches reads no clock at all.
class FrameTimer {
public:
    using Clock = std::chrono::steady_clock;

    void SetEnabled(bool value) {
        enabled = value;
        last = {};
    }
    bool Enabled() const { return enabled; }

    // Starts a frame's timings at zero.
    void Begin() {
        if (enabled) {
            current = {};
            mark = Clock::now();
        }
    }
    // Adds the time since the last Begin or Lap to `phase`.
    void Lap(FramePhase phase) {
        if (enabled) {
            const Clock::time_point now = Clock::now();
            current[phase] += std::chrono::duration<double>(now - mark).count();
            mark = now;
        }
    }
    // The frame's timings become Last().
    void End() {
        if (enabled) {
            last = current;
        }
    }
    // The last whole frame measured (all zero while off).
    const FrameTimings& Last() const { return last; }

private:
    bool enabled = false;
    Clock::time_point mark;
    FrameTimings current;
    FrameTimings last;
};

} // namespace engine
