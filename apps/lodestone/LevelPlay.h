#pragma once

#include <cstdint>
#include <optional>

namespace lodestone {

class Autopilot;
class LevelRun;

// A level is given this much game time to be won.
inline constexpr double LevelSeconds = 90.0;

// How one level went for the autopilot.
struct LevelResult {
    int level = 0;
    bool won = false;
    // Caught by an enemy (rather than out of time or stopped by a signal).
    bool lost = false;
    double gameSeconds = 0.0;
    int throws = 0;
    int taken = 0;
    // What the level holds when it starts, and how far the player walked in it (metres, over the ground).
    int enemies = 0;
    int packs = 0;
    double walkedMetres = 0.0;
    std::uint32_t seed = 0;
    // Playing on (--continuous): whether the saved progress named the next level after Next.
    std::optional<bool> progressSaved;
    // The process's resident memory when the level ended.
    long residentKiB = 0;
};

// Lets `pilot` play the level `run` has placed until it is won, lost or out
// of time (LevelSeconds), or a signal asks to stop, and adds up `result`.
void PlayLevel(LevelRun& run, Autopilot& pilot, LevelResult& result);

} // namespace lodestone
