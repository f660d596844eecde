#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem(World&) {
    // Game events start tweens in the middle of frames: room for a few up front.
    slots.reserve(64);
    active.reserve(64);
    freeSlots.reserve(64);
    graveyard.reserve(64);
    killing.reserve(64);
}

TweenSystem::~TweenSystem() {
    LiveTable::End(life);
}

TweenSystem& TweenSystem::Current() {
    return World::Current().System<TweenSystem>();
}

TweenSystem& TweenSystem::Of(World& world) {
    return world.System<TweenSystem>();
}

void TweenSystem::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    BusyScope busy(*this);
    // Targets are checked, as the tweens are advanced, only after some life
    // has ended since the last full check (or when asked to).
    const std::uint64_t endingsAtStart = LiveTable::Endings();
    const bool checkingFromStart = recheckDue || endingsAtStart != endingsSwept;
    recheckDue = false;
    bool checking = checkingFromStart;
    // Tweens made by callbacks during this update start on the next one.
    const std::size_t count = active.size();
    std::size_t next = 0;
    while (next < count) {
        // A setter or callback earlier in this update may have ended a target.
        checking = checking || LiveTable::Endings() != endingsAtStart;
        TweenCore* tween = active[next];
        if (tween->detached) {
            ++next;
            continue;
        }
        if (checking && !tween->TargetAlive()) {
            KillCore(*tween, false);
            ++next;
            continue;
        }
        if (const TweenCore::RunAdvancer runner = tween->PlainRunner()) {
            if (const std::size_t advanced = runner(active, next, count, seconds, checking); advanced > 0) {
                next += advanced;
                continue;
            }
        }
        // Callbacks, delays and the last step of a tween take the full way.
        tween->Advance(seconds);
        ++next;
        if (tween->completed && !tween->killed) {
            KillCore(*tween, false);
        }
    }
    // Ends later in this update are caught by the next one.
    if (checkingFromStart) {
        endingsSwept = endingsAtStart;
    }
}

Tween TweenSystem::Add(std::unique_ptr<TweenCore> tween) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    tween->slot = index;
    active.push_back(tween.get());
    slots[index].tween = std::move(tween);
    return Tween(this, life, index, slots[index].generation);
}

Tween TweenSystem::AddOn(Component& target, std::unique_ptr<TweenCore> tween) {
    Tween handle = Of(target.GetWorld()).Add(std::move(tween));
    handle.SetTarget(target);
    return handle;
}

TweenCore* TweenSystem::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    // Free raises the generation, so a handle made with generation 1 finds 2 and gets null, even
    // when the slot already holds another tween.
    if (slot >= slots.size() || slots[slot].generation != generation) {
        return nullptr;
    }
    return slots[slot].tween.get();
}

Tween TweenSystem::HandleOf(const TweenCore& tween) const {
    return Tween(const_cast<TweenSystem*>(this), life, tween.slot, slots[tween.slot].generation);
}

void TweenSystem::KillCore(TweenCore& tween, bool complete) {
    if (tween.killed) {
        return;
    }
    BusyScope busy(*this);
    if (complete && tween.TargetAlive()) {
        tween.Complete(true);
        // A callback run by Complete may have killed this tween already; freeing it twice would
        // put its slot on the free list twice.
        if (tween.killed) {
            return;
        }
    }
    Free(tween);
    compactNeeded = true;
}

bool TweenSystem::CompleteCore(TweenCore& tween, bool withCallbacks) {
    if (tween.killed || tween.Parent() != nullptr || tween.loops < 0) {
        return false;
    }
    BusyScope busy(*this);
    // A tween whose target has ended is killed without being completed, since completing would
    // write to that target.
    if (!tween.TargetAlive()) {
        KillCore(tween, false);
        return false;
    }
    if (!tween.Complete(withCallbacks)) {
        return false;
    }
    KillCore(tween, false);
    return true;
}

TweenSystem::BusyScope::~BusyScope() {
    // Scopes nest when a callback kills or completes tweens during an update; only the last one to
    // close may compact.
    if (--system.busy == 0 && system.compactNeeded) {
        system.Compact();
    }
}

void TweenSystem::Nest(TweenCore& tween) {
    // The top-level list skips nested tweens; compaction drops them from it.
    tween.Detach();
    compactNeeded = true;
}

void TweenSystem::Free(TweenCore& tween) {
    tween.killed = true;
    tween.Detach();
    if (tween.IsSequence()) {
        // A sequence takes its items with it, nested sequences included, so their handles go stale
        // too.
        for (const auto& item : static_cast<SequenceCore&>(tween).Items()) {
            if (item.tween != nullptr) {
                Free(*item.tween);
            }
        }
    }
    Slot& slot = slots[tween.slot];
    ++slot.generation;
    // Moving the pointer leaves the object where it is, so `tween` can still be read below and by
    // callers further up the stack.
    graveyard.push_back(std::move(slot.tween));
    freeSlots.push_back(tween.slot);
}

void TweenSystem::Compact() {
    compactNeeded = false;
    // Has to come before the graveyard is cleared, because the test reads tweens that wait there.
    // Nested tweens leave the list as well, but live on in their slots.
    std::erase_if(active, [](const TweenCore* tween) { return tween->detached; });
    graveyard.clear();
}

template <class Matches>
int TweenSystem::KillMatching(const Matches& matches, bool complete) {
    // The handles are taken first, as a kill's callbacks may start or kill tweens; a kill inside
    // them finds the list taken and makes its own.
    std::vector<Tween> handles = std::move(killing);
    handles.clear();
    for (TweenCore* tween : active) {
        if (!tween->detached && matches(*tween)) {
            handles.push_back(HandleOf(*tween));
        }
    }
    for (Tween& handle : handles) {
        handle.Kill(complete);
    }
    const int count = static_cast<int>(handles.size());
    handles.clear();
    killing = std::move(handles);
    return count;
}

int TweenSystem::Kill(const Object& targetOrId, bool complete) {
    const LiveId target = targetOrId.Life();
    return KillMatching(
        [&](const TweenCore& tween) { return tween.targetLife == target || tween.IdPointer() == &targetOrId; },
        complete);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    return KillMatching([&](const TweenCore& tween) { return tween.HasId(id); }, complete);
}

void TweenSystem::KillAll() {
    KillMatching([](const TweenCore&) { return true; }, false);
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::ranges::count_if(active, [](const TweenCore* tween) { return !tween->detached; }));
}

} // namespace engine
