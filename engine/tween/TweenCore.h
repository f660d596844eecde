#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SequenceCore;
class TweenSystem;

// The state of one tween or sequence, owned by its world's TweenSystem and
// reached by game code only through a Tween handle. Time runs in three
// layers: the delay, then the position in [0, FullDuration()] across all
// loops; each loop maps its time through the ease onto the value.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Game events start tweens in the middle of frames: their memory comes
    // from FreeLists, which keep what ended tweens gave back.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* memory, std::size_t bytes) noexcept;

    virtual bool IsSequence() const { return false; }
    // The ease used when none was set: out-quad for tweens, linear for sequences.
    virtual Ease DefaultEase() const { return Ease::OutQuad; }
    // Length of one loop in seconds.
    float Duration() const { return duration; }
    // Every loop (delay excluded); infinite for endless loops.
    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    // Top-level update by `seconds` of game time: the delay, then the loops.
    void Advance(float seconds) {
        // Most tweens are running and have no callbacks: straight to the value.
        if (started && extras == nullptr) {
            const double full = FullDuration();
            const double from = position;
            position = position + seconds < full ? position + seconds : full;
            Apply(from, position, true);
            completed = loops >= 0 && position >= full;
            return;
        }
        AdvanceFully(seconds);
    }
    // Whether it has played every loop (endless tweens never do).
    bool AtEnd() const { return started && loops >= 0 && position >= FullDuration(); }
    // Nested update: moves to `time` seconds after this tween's slot in its
    // sequence began (delay included). Callbacks fire only when `fire`.
    void GotoLocal(double time, bool fire);
    // Sets the value to its state at `position` (delay excluded), starting
    // the tween first if needed, then fires update and, at the end, complete.
    void Goto(double position, bool fire);
    // Back to the start of the first loop without callbacks (sequence restarts).
    void Rewind();
    // The enclosing sequence begins a pass: a forward one (the start of a
    // restart or of a yoyo's forward loop) lets this tween complete again.
    virtual void StartPass(bool forward) {
        if (forward) {
            completed = false;
        }
    }
    // The enclosing sequence loops incrementally: the next pass plays this
    // tween again, from where its target is when it is reached, by the same change.
    virtual void ContinueIncrementally() {
        position = 0.0;
        completed = false;
        continuing = true;
    }
    // Jumps to the end of the last loop. Own callbacks fire; callbacks placed
    // inside a sequence fire only when `fireInner`. False (nothing done) for
    // endless loops.
    bool Complete(bool fireInner);
    // Places the target at the end value and runs back to the current one
    // (From()) or starts from `value` (From(value)); applied at once. False
    // when this kind of tween has no from form or the value type differs.
    virtual bool MakeFrom() { return false; }
    virtual bool MakeFrom(const std::any& /*value*/) { return false; }

    // A kind whose tweens are advanced in runs, without a virtual call
    // apiece, while they play plainly: top level, started, no update
    // callback, an ease of the default shape. Advances the tweens of that
    // kind following each other in `tweens` from `begin` on, and stops before
    // one that would complete (completing runs its callback: the caller
    // advances that one itself), before one whose target has ended when
    // `checkTargets`, and after a life ends (a setter may destroy objects).
    // Returns how many it advanced, possibly none. Indices, not pointers: a
    // setter may add tweens and so move the list.
    using RunAdvancer = std::size_t (*)(const std::vector<TweenCore*>& tweens, std::size_t begin,
                                        std::size_t end, float seconds, bool checkTargets);
    // The kind's advancer while this tween plays plainly, else null.
    RunAdvancer PlainRunner() const { return plainRunner; }
    // Leaves the top-level update (killed, or nested in a sequence).
    void Detach() {
        detached = true;
        plainRunner = nullptr;
    }
    // To be called after changing what decides whether the tween plays plainly.
    void RefreshRunner() {
        const bool plain = started && !detached && !shapedEase && (extras == nullptr || !extras->onUpdate);
        plainRunner = plain ? runAdvancer : nullptr;
    }

    // Only before the tween starts: the delay is where the position begins.
    void SetDelay(float seconds) {
        delay = seconds;
        position = -static_cast<double>(seconds);
    }
    bool TargetAlive() const { return targetLife.index == 0 || LiveTable::Alive(targetLife); }
    Ease EffectiveEase() const { return ease == Ease::Unset ? DefaultEase() : ease; }
    float EasedAt(float t) const {
        return shapedEase ? Evaluate(EffectiveEase(), t, extras->easeOptions, extras->customEase)
                          : Evaluate(EffectiveEase(), t);
    }

    // Settings and state read on every update come first and are kept
    // small, so that an update touches as little memory as possible; the
    // rarely used ones live apart in Extras.
    // Seconds into the loops; negative while the delay runs.
    double position = 0.0;
    float duration = 0.0f;
    // 1 / duration, fixed when the tween starts.
    float inverseDuration = 0.0f;
    // Negative: endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float delay = 0.0f;
    std::uint32_t slot = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool completing = false;
    // Killed or nested in a sequence (Detach): the top-level update passes it by.
    bool detached = false;
    // The ease has a custom curve or shape (kept in Extras).
    bool shapedEase = false;
    // Set by ContinueIncrementally until the tween is reached again.
    bool continuing = false;
    // The life of what the tween drives; the tween dies with it, and kills
    // by target find it through it.
    LiveId targetLife;

    struct Extras {
        EaseOptions easeOptions;
        std::function<float(float)> customEase;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        const void* idPointer = nullptr;
        std::string idText;
        SequenceCore* parent = nullptr;
    };
    Extras& MutableExtras() {
        if (extras == nullptr) {
            extras = std::make_unique<Extras>();
        }
        return *extras;
    }
    std::unique_ptr<Extras> extras;
    SequenceCore* Parent() const { return extras != nullptr ? extras->parent : nullptr; }
    const void* IdPointer() const { return extras != nullptr ? extras->idPointer : nullptr; }
    bool HasId(std::string_view id) const { return extras != nullptr && !id.empty() && extras->idText == id; }

protected:
    // Runs one of the callbacks, if set. A copy runs, so that the callback
    // may replace itself.
    void Fire(std::function<void()> Extras::*which) {
        if (extras != nullptr && (*extras).*which) {
            std::function<void()> callback = (*extras).*which;
            callback();
        }
    }

    struct LoopPoint {
        int loop;
        double time;
    };
    LoopPoint At(double at) const {
        // One loop is the common case: no division needed.
        if (loops == 1) {
            return {0, at < duration ? at : static_cast<double>(duration)};
        }
        return AtLoop(at);
    }
    LoopPoint AtLoop(double at) const {
        const double length = duration;
        if (length <= 0.0) {
            return {loops < 0 ? 0 : (loops > 0 ? loops - 1 : 0), 0.0};
        }
        if (loops >= 0 && at >= length * loops) {
            return {loops > 0 ? loops - 1 : 0, length};
        }
        // Whole loops by truncation (`at` is never negative), which needs no call into the maths library.
        const auto index = static_cast<long long>(at / length);
        return {static_cast<int>(index), at - static_cast<double>(index) * length};
    }
    // How many whole changes come before the value at `point`: the loops
    // already played when the tween loops incrementally.
    int IncrementsAt(const LoopPoint& point) const {
        return loopType == LoopType::Incremental ? point.loop : 0;
    }
    // The RunAdvancer of `Kind`, which sets its value with `Kind::SetAt(point)`.
    template <typename Kind>
    static std::size_t AdvanceRun(const std::vector<TweenCore*>& tweens, std::size_t begin, std::size_t end,
                                  float seconds, bool checkTargets) {
        const RunAdvancer kind = tweens[begin]->plainRunner;
        const std::uint64_t endings = LiveTable::Endings();
        std::size_t next = begin;
        while (next < end && tweens[next]->plainRunner == kind) {
            Kind& tween = static_cast<Kind&>(*tweens[next]);
            const double to = tween.position + seconds;
            if ((checkTargets && !tween.TargetAlive()) || (tween.loops >= 0 && to >= tween.FullDuration())) {
                break;
            }
            ++next;
            tween.position = to;
            tween.SetAt(tween.At(to));
            if (LiveTable::Endings() != endings) {
                break;
            }
        }
        return next - begin;
    }
    // Kinds that can be advanced in runs name their advancer here.
    RunAdvancer runAdvancer = nullptr;
    void Begin();
    void AdvanceFully(float seconds);
    // Reads the start values when the tween starts.
    virtual void Startup() {}
    // Reads the start value again when an incremental pass of the enclosing
    // sequence reaches the tween (see ContinueIncrementally); the change stays.
    virtual void ReadStartAgain() {}
    // Shows the state at `to`, coming from `from` (both delay excluded).
    virtual void Apply(double from, double to, bool fire) = 0;
    // The fraction of the value's change at a loop point, loops and yoyo applied.
    float LoopFraction(const LoopPoint& point) const {
        // The end of a loop is its end exactly: the time times the inverse of
        // the duration can fall a little short of 1.
        float t = point.time >= duration ? 1.0f : static_cast<float>(point.time) * inverseDuration;
        if (loopType == LoopType::Yoyo && point.loop % 2 == 1) {
            t = 1.0f - t;
        }
        return EasedAt(t);
    }

private:
    RunAdvancer plainRunner = nullptr;
};

} // namespace engine
