/*
 * Plays tweens and callbacks placed on a shared timeline. Adding items stretches the length; Apply
 * then splits each step at loop boundaries, TimelineAt maps loop times to timeline positions, and
 * Sweep visits the items between two positions. The passed flags let a callback run once per pass,
 * so every new loop or pass has to clear them before it sweeps. Children are held by pointer and
 * must outlive their use here.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace engine {

void SequenceCore::AddTween(TweenCore& child, double start) {
    if (child.loops < 0) {
        Log::Warning("a tween with endless loops was added to a sequence; it plays one loop there");
        child.loops = 1;
    }
    child.MutableExtras().parent = this;
    // The child's delay takes up timeline too: start 2, delay 0.5 and 3 seconds of play end at
    // 5.5.
    const double end = start + child.delay + child.FullDuration();
    items.push_back(Item{&child, {}, start, end});
    lastTweenStart = start;
    length = std::max(length, end);
    duration = static_cast<float>(length);
}

void SequenceCore::AddCallback(std::function<void()> callback, double at) {
    items.push_back(Item{nullptr, std::move(callback), at, at});
    length = std::max(length, at);
    duration = static_cast<float>(length);
}

double SequenceCore::TimelineAt(int loop, double loopTime) const {
    // A sequence without length has a single position, 0.
    if (length <= 0.0) {
        return 0.0;
    }
    return static_cast<double>(LoopFraction(LoopPoint{loop, loopTime})) * length;
}

void SequenceCore::Apply(double from, double to, bool fire) {
    const LoopPoint a = At(from);
    const LoopPoint b = At(to);
    // The first step includes its starting point; otherwise a callback at 0 would be skipped,
    // since crossing normally requires a start beyond `from`.
    const bool first = !applied;
    applied = true;
    if (to < from) {
        // Backwards only when rewound or swept back by an enclosing yoyo.
        Sweep(TimelineAt(a.loop, a.time), TimelineAt(b.loop, b.time), fire, false);
        // Back at the beginning, the next run counts as the first again.
        if (to <= 0.0) {
            applied = false;
        }
        return;
    }
    if (a.loop == b.loop) {
        Sweep(TimelineAt(a.loop, a.time), TimelineAt(b.loop, b.time), fire, first);
        return;
    }
    // Finish the loop we were in, then run each following loop up to `to`.
    const double loopEnd = duration;
    // With a linear Restart sequence of 2 seconds, a step from 1.5 to 4.5 sweeps 1.5 to 2, then 0
    // to 2, then 0 to 0.5, so no callback or tween end is lost in a long frame.
    Sweep(TimelineAt(a.loop, a.time), TimelineAt(a.loop, loopEnd), fire, first);
    // A callback may kill the sequence, hence the check before every loop.
    for (int loop = a.loop + 1; loop <= b.loop && !killed; ++loop) {
        BeginLoop(loop);
        const double loopTime = loop == b.loop ? b.time : loopEnd;
        // A yoyo loop starts where the last one turned. That point has just been swept and its
        // flag cleared, so including it would run its callback twice.
        Sweep(TimelineAt(loop, 0.0), TimelineAt(loop, loopTime), fire, loopType != LoopType::Yoyo);
    }
}

void SequenceCore::BeginLoop(int loop) {
    ForgetPassedCallbacks();
    switch (loopType) {
    case LoopType::Yoyo:
        for (const Item& item : items) {
            if (item.tween != nullptr) {
                // Even loops run forwards, odd ones backwards.
                item.tween->StartPass(loop % 2 == 0);
            }
        }
        return;
    case LoopType::Incremental:
        for (const Item& item : items) {
            if (item.tween != nullptr) {
                item.tween->ContinueIncrementally();
            }
        }
        return;
    case LoopType::Restart:
    default:
        // Latest first, so that the earliest tween of a target leaves it at its start.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (item->tween != nullptr && item->tween->TargetAlive()) {
                item->tween->Rewind();
            }
        }
        // Only after all rewinds, so that each child begins its pass with the targets back in
        // place.
        for (const Item& item : items) {
            if (item.tween != nullptr) {
                item.tween->StartPass(true);
            }
        }
        return;
    }
}

void SequenceCore::StartPass(bool forward) {
    TweenCore::StartPass(forward);
    ForgetPassedCallbacks();
    for (const Item& item : items) {
        if (item.tween != nullptr) {
            item.tween->StartPass(forward);
        }
    }
}

void SequenceCore::ContinueIncrementally() {
    TweenCore::ContinueIncrementally();
    // The next pass counts as a first step, so callbacks at 0 run again.
    applied = false;
    ForgetPassedCallbacks();
    for (const Item& item : items) {
        if (item.tween != nullptr) {
            item.tween->ContinueIncrementally();
        }
    }
}

void SequenceCore::ForgetPassedCallbacks() {
    for (Item& item : items) {
        item.passed = false;
    }
}

void SequenceCore::Sweep(double from, double to, bool fire, bool includeStart) {
    const bool forward = to >= from;
    const std::size_t count = items.size();
    for (std::size_t step = 0; step < count && !killed; ++step) {
        // Forwards in the order of building, backwards in the reverse order.
        Item& item = items[forward ? step : count - 1 - step];
        if (item.tween != nullptr) {
            SweepTween(*item.tween, item, from, to, fire);
            continue;
        }
        // One end is open, so steps that touch do not share a callback: one at 1 runs in the step
        // from 0.5 to 1 and not in that from 1 to 1.5.
        const bool crossed =
            forward ? (item.start > from || (includeStart && item.start == from)) && item.start <= to
                    : item.start < from && item.start >= to;
        if (crossed && !item.passed) {
            // Set before the call and even when `fire` is off, so a silently crossed callback
            // stays silent for the rest of the pass.
            item.passed = true;
            if (fire && item.callback) {
                item.callback();
            }
        }
    }
}

void SequenceCore::SweepTween(TweenCore& child, const Item& item, double from, double to, bool fire) {
    // A tween at its end stays there while the timeline is beyond it.
    if (!child.TargetAlive() || (to >= item.end && child.AtEnd())) {
        return;
    }
    if (to >= from) {
        // A child whose time has not come is left alone, so it reads its start value only when the
        // timeline reaches it.
        if (to >= item.start) {
            // Beyond its end is its end exactly (timeline seconds less its start may fall short of it).
            child.GotoLocal(to >= item.end ? std::numeric_limits<double>::infinity() : to - item.start, fire);
        }
        return;
    }
    // Backwards only concerns children that have started and that the sweep began at or beyond the
    // start of; one swept past its start stops at local time 0.
    if (from >= item.start && child.started) {
        child.GotoLocal(std::max(to - item.start, 0.0), fire);
    }
}

} // namespace engine
