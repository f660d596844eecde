/*
 * Hands out ids for lives and ends them. Begin takes the most recently freed slot, or the next
 * unused one, and grows the two arrays when its index reaches the capacity; End moves the slot's
 * generation on, so older ids stop matching, and puts the slot on the free list for Begin.
 */
#include "engine/core/LiveTable.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine {
namespace {

struct Slots {
    // Slots whose life has ended, reused last in, first out.
    std::vector<std::uint32_t> free;
    // Slots handed out so far; slot 0 never is.
    std::uint32_t used = 1;
};

Slots& TheSlots() {
    static Slots slots;
    return slots;
}

} // namespace

void LiveTable::Grow() {
    ENGINE_ASSERT(capacity <= std::numeric_limits<std::uint32_t>::max() / 2,
                  "more lives at once than the table holds");
    const std::uint32_t grown = std::max<std::uint32_t>(4096, capacity * 2);
    auto* newGenerations = new std::uint32_t[grown]();
    auto* newTargets = new void*[grown]();
    std::copy(generations, generations + capacity, newGenerations);
    std::copy(targets, targets + capacity, newTargets);
    // The first arrays are one-element static members, not made with new, so they must not be
    // deleted.
    if (generations != firstGeneration) {
        delete[] generations;
        delete[] targets;
    }
    generations = newGenerations;
    targets = newTargets;
    capacity = grown;
}

LiveId LiveTable::Begin(void* target) {
    Slots& slots = TheSlots();
    std::uint32_t index = 0;
    if (!slots.free.empty()) {
        index = slots.free.back();
        slots.free.pop_back();
    } else {
        index = slots.used++;
        if (index >= capacity) {
            Grow();
        }
        // Only a fresh slot starts at 1; a reused one keeps what End left, so ending {5, 1} makes
        // the next life there {5, 2}.
        generations[index] = 1;
    }
    targets[index] = target;
    return {index, generations[index]};
}

void LiveTable::End(LiveId id) {
    if (id.index == 0 || !Alive(id)) {
        return;
    }
    // Skips 0 on wrapping, which would name no life.
    std::uint32_t& generation = generations[id.index];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    targets[id.index] = nullptr;
    ++endings;
    TheSlots().free.push_back(id.index);
}

} // namespace engine
