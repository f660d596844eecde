#pragma once

#include <cstdint>

namespace engine {

// Names one life in the table of lives: a slot's index and the generation
// the slot had when the life began. Two words, copied and compared as such;
// the default (index 0) is no life at all.
struct LiveId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(const LiveId&, const LiveId&) = default;
};

// The slots that scene objects, components and the engine's other weakly
// referenced things hold while they live: each slot's generation and what
// lives in it, in two arrays, so that testing an id reads one word. Ending a
// life moves its slot's generation on, so every id of it reads dead at once,
// and frees the slot for a later life. No counts are shared and no atomics
// are touched: lives begin, end and are tested on the thread that runs worlds.
class LiveTable {
public:
    // A new live id for `target` (what Target reads while it lives).
    static LiveId Begin(void* target);
    // `id` (and every copy of it) reads dead from now on; ending it again does nothing.
    static void End(LiveId id);
    static bool Alive(LiveId id) { return generations[id.index] == id.generation; }
    // What lives under `id`, or nullptr once it has ended.
    static void* Target(LiveId id) { return Alive(id) ? targets[id.index] : nullptr; }
    // How many lives have ended so far. Code that keeps many ids can skip
    // checking them while this is unchanged: none of them can have ended.
    static std::uint64_t Endings() { return endings; }

private:
    static void Grow();

    // Slot 0 is the empty id's: its generation (1) is one that id does not
    // have. Generation 0 is never live. Constant-initialised, so objects made
    // by static initialisers find the table ready.
    static inline std::uint32_t firstGeneration[1] = {1};
    static inline void* firstTarget[1] = {nullptr};
    static inline std::uint32_t* generations = firstGeneration;
    static inline void** targets = firstTarget;
    static inline std::uint32_t capacity = 1;
    static inline std::uint64_t endings = 0;
};

} // namespace engine
