#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void SequenceCore::AddTween(TweenCore& child, double start) {
    if (child.loops < 0) {
        Log::Warning("a tween with endless loops was added to a sequence; it plays one loop there");
        child.loops = 1;
    }
    child.MutableExtras().parent = this;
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
    if (length <= 0.0) {
        return 0.0;
    }
    return static_cast<double>(LoopFraction(LoopPoint{loop, loopTime})) * length;
}

void SequenceCore::Apply(double from, double to, bool fire) {
    const LoopPoint a = At(from);
    const LoopPoint b = At(to);
    const bool first = !applied;
    applied = true;
    if (to < from) {
        // Backwards only when rewound or swept back by an enclosing yoyo.
        Sweep(TimelineAt(a.loop, a.time), TimelineAt(b.loop, b.time), fire, false);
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
    Sweep(TimelineAt(a.loop, a.time), TimelineAt(a.loop, length), fire, first);
    for (int loop = a.loop + 1; loop <= b.loop && !killed; ++loop) {
        const bool restarts = loopType != LoopType::Yoyo;
        if (restarts) {
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                if (item->tween != nullptr && item->tween->TargetAlive()) {
                    item->tween->Rewind();
                }
            }
        }
        const double loopTime = loop == b.loop ? b.time : length;
        Sweep(TimelineAt(loop, 0.0), TimelineAt(loop, loopTime), fire, restarts);
    }
}

void SequenceCore::Sweep(double from, double to, bool fire, bool includeStart) {
    if (to >= from) {
        for (std::size_t i = 0; i < items.size() && !killed; ++i) {
            const Item& item = items[i];
            if (item.tween == nullptr) {
                const bool crossed =
                    (item.start > from || (includeStart && item.start == from)) && item.start <= to;
                if (crossed && fire && item.callback) {
                    item.callback();
                }
                continue;
            }
            TweenCore& child = *item.tween;
            if (to < item.start || (child.completed && to >= item.end) || !child.TargetAlive()) {
                continue;
            }
            child.GotoLocal(std::min(to, item.end) - item.start, fire);
        }
        return;
    }
    for (std::size_t i = items.size(); i-- > 0 && !killed;) {
        const Item& item = items[i];
        if (item.tween == nullptr) {
            if (item.start < from && item.start >= to && fire && item.callback) {
                item.callback();
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (from < item.start || !child.started || !child.TargetAlive()) {
            continue;
        }
        child.GotoLocal(std::max(to - item.start, 0.0), fire);
    }
}

} // namespace engine
