#pragma once

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class World;

// The tweening library's state in one world (world.System<TweenSystem>()):
// it owns every tween, starts new ones on its next update and advances them
// in the frame's tween step by the frame's game time (a time scale of 0
// pauses them). Tweens whose target has been destroyed are killed before
// they would touch it. Finished and killed tweens are freed after the
// update, never while one of their callbacks runs.
class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current world.
    static TweenSystem& Current();
    static TweenSystem& Of(World& world);

    void Advance(float seconds) override;

    // Takes ownership of a made tween and hands out its handle; it starts on the next update.
    Tween Add(std::unique_ptr<TweenCore> tween);
    // Adds a tween that drives `target` to the target's world and makes the
    // target its own, so it dies with it and kills by target find it.
    static Tween AddOn(Component& target, std::unique_ptr<TweenCore> tween);
    // Kills every top-level tween whose target or id is `targetOrId`
    // (completing each first when `complete`). Returns how many.
    int Kill(const Object& targetOrId, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    // Kills every tween.
    void KillAll();
    // Top-level tweens alive (waiting, delayed or playing).
    int ActiveCount() const;

    // Handle support.
    TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    Tween HandleOf(const TweenCore& tween) const;
    void KillCore(TweenCore& tween, bool complete);
    bool CompleteCore(TweenCore& tween, bool withCallbacks);
    // Makes the next update check every tween's target before it advances it.
    void RecheckTargets() { recheckDue = true; }
    // A fresh tween that becomes part of a sequence leaves the top-level list.
    void Nest(TweenCore& tween);

private:
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        std::uint32_t generation = 1;
    };
    // Defers freeing until the outermost update or handle operation ends.
    struct BusyScope {
        explicit BusyScope(TweenSystem& system) : system(system) { ++system.busy; }
        ~BusyScope();
        TweenSystem& system;
    };
    void Free(TweenCore& tween);
    void Compact();
    // Kills the live top-level tweens `matches` accepts; how many.
    template <class Matches>
    int KillMatching(const Matches& matches, bool complete);

    // Tween handles test it, so a handle that outlives its system reads dead.
    LiveId life = LiveTable::Begin(this);
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Top-level tweens in creation order; killed entries stay until compacted.
    std::vector<TweenCore*> active;
    // Killed tweens wait here until no update is running.
    std::vector<std::unique_ptr<TweenCore>> graveyard;
    // The handles a kill collects, kept for the next.
    std::vector<Tween> killing;
    // Targets are only checked when some object has been destroyed since the
    // last check, so running tweens need not read their target's token.
    std::uint64_t endingsSwept = LiveTable::Endings();
    bool recheckDue = false;
    int busy = 0;
    bool compactNeeded = false;
};

} // namespace engine
