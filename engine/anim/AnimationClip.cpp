/*
 * Checks and completes a loaded clip, then answers what it looks like at a time and which events a
 * stretch of play passes. Prepare has to run first: it guarantees a length above 0, by which
 * LocalTime and ForEachEventPassed divide, and sorts the events. Play time is turned into clip
 * time by LocalTime, and PoseAt samples the curves there, keeping recent results in a small ring.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    type.Field("time", &AnimationEvent::time).Minimum(0.0);
    type.Field("method", &AnimationEvent::method);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field("loop", &AnimationClip::loop);
    type.Field("length", &AnimationClip::length).Minimum(0.0);
    type.Field("curves", &AnimationClip::curves);
    type.Field("events", &AnimationClip::events);
}

void AnimationClip::OnLoaded(const ReadContext& context) {
    Prepare(context);
}

void AnimationClip::Prepare(const ReadContext& context) {
    if (length <= 0.0f) {
        for (const AnimationCurve& curve : curves) {
            length = std::max(length, curve.EndTime());
        }
    }
    // Still 0 when there are no curves or their last keys lie at 0.
    if (length <= 0.0f) {
        length = 1.0f;
    }
    // Checked before the sort below, so the index in an error is the event's place in the list as
    // given.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ReadContext at = context.Child("events").Child(std::to_string(i));
        if (events[i].method.empty()) {
            at.Child("method").Fail("an event needs the name of the method it calls");
        }
        if (events[i].time > length) {
            at.Child("time").Fail("the event lies after the end of the clip (" + std::to_string(length) +
                                  " s)");
        }
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (curves[j].path == curves[i].path && curves[j].property == curves[i].property) {
                context.Child("curves")
                    .Child(std::to_string(i))
                    .Fail("a second curve for the same property of \"" + curves[i].path + "\"");
            }
        }
    }
    // Stable, so events at the same time fire in the order they were listed.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
    for (AnimationCurve& curve : curves) {
        // The slopes may join across the seam only if the keys span the whole pass, from exactly 0
        // to exactly the length; otherwise the curve is held for part of it.
        curve.Prepare(loop && !curve.keys.empty() && curve.keys.front().time == 0.0f &&
                      curve.EndTime() == length);
    }
    // Poses kept from before may come from other keys or another number of curves.
    keptCount = 0;
}

const std::vector<Vector4>& AnimationClip::PoseAt(float localTime) const {
    // Newest first: an animator most often stands where the last one did.
    for (std::size_t age = 0; age < keptCount; ++age) {
        // MostKept is added before subtracting so the unsigned index can't go below 0: newest 1
        // and age 3 give (1 + 8 - 3) % 8 = 6.
        const KeptPose& pose = kept[(newestKept + MostKept - age) % MostKept];
        if (pose.time == localTime) {
            return pose.values;
        }
    }
    newestKept = keptCount == 0 ? 0 : (newestKept + 1) % MostKept;
    keptCount = std::min(keptCount + 1, MostKept);
    KeptPose& pose = kept[newestKept];
    pose.values.resize(curves.size());
    for (std::size_t c = 0; c < curves.size(); ++c) {
        pose.values[c] = curves[c].SamplePose(localTime);
    }
    pose.time = localTime;
    return pose.values;
}

float AnimationClip::LocalTime(float seconds) const {
    if (!loop) {
        return std::min(seconds, length);
    }
    const float wrapped = std::fmod(seconds, length);
    // fmod keeps the sign of its input: with a length of 1, -0.25 stays -0.25 and becomes 0.75
    // here.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

void AnimationClip::ForEachEventPassed(float fromSeconds, float toSeconds, bool includeFrom,
                                       const std::function<void(const AnimationEvent&)>& fire) const {
    if (events.empty() || toSeconds < fromSeconds) {
        return;
    }
    const auto passed = [&](float at) {
        // The start is left out and the end included, so steps that follow on from one another
        // don't fire an event on their shared boundary twice.
        return (at > fromSeconds || (includeFrom && at == fromSeconds)) && at <= toSeconds;
    };
    if (!loop) {
        for (const AnimationEvent& event : events) {
            if (passed(event.time)) {
                fire(event);
            }
        }
        return;
    }
    // Each pass k covers [k * length, (k + 1) * length].
    const auto firstPass = static_cast<long long>(std::floor(fromSeconds / length));
    const auto lastPass = static_cast<long long>(std::floor(toSeconds / length));
    // With length 1, play from 0.9 to 2.1 visits passes 0 to 2; an event at 0.5 is tested at 0.5,
    // 1.5 and 2.5 and fires once, at 1.5.
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        const float start = static_cast<float>(pass) * length;
        for (const AnimationEvent& event : events) {
            if (passed(start + event.time)) {
                fire(event);
            }
        }
    }
}

} // namespace engine
