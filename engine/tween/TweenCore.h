#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"

#include <any>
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
    // Nested update: moves to `time` seconds after this tween's slot in its
    // sequence began (delay included). Callbacks fire only when `fire`.
    void GotoLocal(double time, bool fire);
    // Sets the value to its state at `position` (delay excluded), starting
    // the tween first if needed, then fires update and, at the end, complete.
    void Goto(double position, bool fire);
    // Back to the start of the first loop without callbacks (sequence restarts).
    void Rewind();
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
    // apiece, while they play plainly: top level, started, one loop, no
    // extras. Advances the tweens of that kind following each other in
    // `tweens` from `begin` on; stops after one completes or after a life
    // ends (a setter may destroy objects), so the caller sees to that first.
    // Returns how many it advanced, at least the first. Indices, not
    // pointers: a setter may add tweens and so move the list.
    using RunAdvancer = std::size_t (*)(const std::vector<TweenCore*>& tweens, std::size_t begin,
                                        std::size_t end, float seconds);
    // The kind's advancer while this tween plays plainly, else null.
    RunAdvancer PlainRunner() const { return plainRunner; }
    // Leaves the top-level update (killed, or nested in a sequence).
    void Detach() {
        detached = true;
        plainRunner = nullptr;
    }

    // Only before the tween starts: the delay is where the position begins.
    void SetDelay(float seconds) {
        delay = seconds;
        position = -static_cast<double>(seconds);
    }
    bool TargetAlive() const { return targetToken == nullptr || targetToken->Alive(); }
    Ease EffectiveEase() const { return ease == Ease::Unset ? DefaultEase() : ease; }
    float EasedAt(float t) const {
        return extras == nullptr ? Evaluate(EffectiveEase(), t)
                                 : Evaluate(EffectiveEase(), t, extras->easeOptions, extras->customEase);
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
    // The liveness of what the tween drives; the tween dies with it, and
    // kills by target find it through it.
    std::shared_ptr<const LifeToken> targetToken;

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
            plainRunner = nullptr;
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
    LoopPoint AtLoop(double at) const;
    // The RunAdvancer of `Kind`, which sets its value with `Kind::SetAt(fraction, loop)`.
    template <typename Kind>
    static std::size_t AdvanceRun(const std::vector<TweenCore*>& tweens, std::size_t begin, std::size_t end,
                                  float seconds) {
        const RunAdvancer kind = tweens[begin]->plainRunner;
        const std::uint64_t endings = LifeToken::Endings();
        std::size_t next = begin;
        while (next < end && tweens[next]->plainRunner == kind) {
            Kind& tween = static_cast<Kind&>(*tweens[next]);
            ++next;
            // One loop: the loop's time is the position.
            const double full = tween.duration;
            const double to = tween.position + seconds < full ? tween.position + seconds : full;
            tween.position = to;
            tween.SetAt(tween.LoopFraction({0, to}), 0);
            if (to >= full) {
                tween.completed = true;
                break;
            }
            if (LifeToken::Endings() != endings) {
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
    // Shows the state at `to`, coming from `from` (both delay excluded).
    virtual void Apply(double from, double to, bool fire) = 0;
    // The fraction of the value's change at a loop point, loops and yoyo applied.
    float LoopFraction(const LoopPoint& point) const {
        float t = duration <= 0.0f ? 1.0f : static_cast<float>(point.time) * inverseDuration;
        if (loopType == LoopType::Yoyo && point.loop % 2 == 1) {
            t = 1.0f - t;
        }
        return EasedAt(t);
    }

private:
    RunAdvancer plainRunner = nullptr;
};

} // namespace engine
