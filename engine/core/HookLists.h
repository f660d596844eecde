#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The per-frame hooks of one world's behaviours, each list holding, in
// creation order, only the behaviours whose class overrides that hook. A
// class's overrides are learnt from the first call of each hook: the base
// version marks the behaviour, which then leaves that list, and later
// behaviours of the same class never join it. Used by World.
class HookLists {
public:
    enum Hook : std::size_t { FixedUpdate, Update, LateUpdate, Count };

    // A behaviour just attached: joins the lists its class may need.
    void Add(Behaviour& behaviour);

    // Calls `hook` on every started behaviour of its list that is enabled in
    // the world. Behaviours added meanwhile are called from the next walk on.
    void Run(Hook hook);

    // Drops the behaviours being destroyed (one pass per list). During a walk
    // (a scene loaded from a hook) they are only blanked, and dropped after it.
    void RemoveDestroyed();

private:
    static void Call(Behaviour& behaviour, Hook hook);
    void Compact(std::size_t hook);

    std::array<std::vector<Behaviour*>, Count> lists;
    std::array<bool, Count> holes{};
    int walks = 0;
};

} // namespace engine
