#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine {

// A timeline of nested tweens and callbacks. Its children are owned by the
// TweenSystem's slots like every tween but driven only by the sequence.
// The whole timeline loops and eases as one tween (linear by default). Each
// loop is one pass over the timeline: whatever the ease does (overshooting
// eases cross points of it several times), each callback placed in it fires
// once per pass and each nested tween completes at most once per pass (not
// in the backward passes of a yoyo). Incremental loops play the nested tweens
// on from where the last pass left their targets.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        // Null for a callback.
        TweenCore* tween = nullptr;
        std::function<void()> callback;
        // Where the item starts in the timeline, and (tweens) where it ends.
        double start = 0.0;
        double end = 0.0;
        // A callback reached in the current pass.
        bool passed = false;
    };

    bool IsSequence() const override { return true; }
    Ease DefaultEase() const override { return Ease::Linear; }

    // Adds a tween at `start` seconds of the timeline; endless nested loops
    // count as one loop (a timeline needs an end).
    void AddTween(TweenCore& child, double start);
    void AddCallback(std::function<void()> callback, double at);
    // Where the last appended, joined or inserted tween starts.
    double LastTweenStart() const { return lastTweenStart; }
    double Length() const { return length; }
    const std::vector<Item>& Items() const { return items; }

    void StartPass(bool forward) override;
    void ContinueIncrementally() override;

protected:
    void Apply(double from, double to, bool fire) override;

private:
    // Moves the timeline between two points of one loop (both in timeline seconds).
    void Sweep(double from, double to, bool fire, bool includeStart);
    void SweepTween(TweenCore& child, const Item& item, double from, double to, bool fire);
    double TimelineAt(int loop, double loopTime) const;
    // Sets the nested tweens up for the loop `loop`, which is about to begin.
    void BeginLoop(int loop);
    void ForgetPassedCallbacks();

    std::vector<Item> items;
    double length = 0.0;
    double lastTweenStart = 0.0;
    bool applied = false;
};

} // namespace engine
