#pragma once

#include "engine/core/Object.h"
#include "engine/tween/TweenParams.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class SequenceCore;
class TweenCore;
class TweenSystem;

// A handle to a tween or sequence of a world's TweenSystem. Copies refer to
// the same tween. Handles are generation-checked: once the tween has been
// killed or has completed (which kills it), every operation on the handle
// does nothing and queries read as empty, and the handle never comes to
// stand for another tween. An empty handle behaves the same way.
class Tween {
public:
    Tween() = default;

    // Whether the handle refers to a tween that is still alive (waiting,
    // delayed, playing, or nested in a live sequence).
    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    bool IsSequence() const;
    // Whether the delay is over and the tween has begun.
    bool IsStarted() const;
    // Seconds of one loop (0 for a dead handle); with loops, infinity when endless.
    float Duration(bool includeLoops = false) const;
    Ease GetEase() const;
    int Loops() const;
    float Delay() const;

    // Settings, for chaining. Made tweens start by themselves on the next
    // update, so these are meant to be set right after making the tween.
    Tween& SetEase(Ease ease, const EaseOptions& options = {});
    // A custom curve (t in [0, 1] to the eased fraction).
    Tween& SetEase(std::function<float(float)> curve);
    // 0 and 1 play once; -1 (or less) loops endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetAs(const TweenParams& params);
    Tween& SetId(const void* id);
    Tween& SetId(std::string id);
    Tween& SetId(const char* id) { return SetId(std::string(id)); }
    // What the tween works on: kills by target find it, and the tween is
    // killed once `target` has been destroyed.
    Tween& SetTarget(const Object& target);

    // Callbacks (each replaces the previous one). Start runs once, after the
    // delay; update after each change of the value; complete after the last loop.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Places the target at once at the end value and makes the tween run
    // back to the value it had; applied now, before any delay.
    Tween& From();
    // Places the target at once at `value` and runs from it to the end value.
    // Refused (with a warning) when the tween drives another kind of value.
    template <typename V> Tween& From(const V& value) { return FromAny(std::any(value)); }

    // Stops the tween for good; with `complete` it is first completed
    // (which an endless tween refuses; it is killed anyway).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop, fires its update and complete
    // callbacks, and kills it. For a sequence, `withCallbacks` says whether
    // the callbacks placed inside it fire on the way. Returns false and
    // does nothing for endless loops, nested tweens and dead handles.
    bool Complete(bool withCallbacks = true);

    // Sequences only (refused with a warning otherwise, or once the sequence
    // has started). The added tween must be fresh: not started, not nested.
    Tween& Append(const Tween& tween);
    // At the start time of the tween added just before.
    Tween& Join(const Tween& tween);
    Tween& Insert(float atSeconds, const Tween& tween);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float atSeconds, std::function<void()> callback);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.system == b.system && a.slot == b.slot && a.generation == b.generation;
    }

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, LiveId systemLife, std::uint32_t slot, std::uint32_t generation)
        : system(system), systemLife(systemLife), slot(slot), generation(generation) {}
    TweenCore* Core() const;
    Tween& FromAny(const std::any& value);
    Tween& AddToSequence(const Tween& tween, double at, bool join);
    SequenceCore* SequenceForBuilding(const char* operation) const;

    TweenSystem* system = nullptr;
    LiveId systemLife;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
