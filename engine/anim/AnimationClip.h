#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflected.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A call at a moment of a clip: the method registered as `method` on the
// components of the animator's object.
struct AnimationEvent {
    static void Describe(TypeBuilder<AnimationEvent>& type);

    // Seconds from the start of the clip, within its length.
    float time = 0.0f;
    std::string method;
};

// Keyed curves over named objects below an animator, and events at given
// times. Asset type "AnimationClip":
//   {"type": "AnimationClip", "loop": true, "length": 1.0,
//    "curves": [curve, ...], "events": [{"time": 1.0, "method": "SetShown"}]}
// `length` defaults to the time of the last key of any curve.
class AnimationClip : public DataAsset {
public:
    using Reflected = engine::ReflectedClass<AnimationClip, DataAsset>;
    static void Describe(TypeBuilder<AnimationClip>& type);
    void OnLoaded(const ReadContext& context) override;

    // Fills in a missing length and orders the events; clips made in code
    // call it once their curves are set. Throws AssetError through `context`.
    void Prepare(const ReadContext& context);

    // Seconds of one pass (never 0 once prepared: an empty clip lasts 1 s).
    float Length() const { return length; }
    bool Loops() const { return loop; }
    const std::vector<AnimationCurve>& Curves() const { return curves; }
    const std::vector<AnimationEvent>& Events() const { return events; }
    // Where in the clip a state that has played `seconds` stands: wrapped
    // for looping clips, held at the end otherwise.
    float LocalTime(float seconds) const;
    // The pose value (AnimationCurve::SamplePose) of every curve at `localTime`, in curve
    // order. Characters that started a clip together play it in step, and a level's packs
    // make a few such groups, so the values for the last few times asked for are kept,
    // and every other animator at one of those times reads them instead of sampling and
    // converting each curve again. The list stays valid until the next call; Prepare
    // forgets them.
    const std::vector<Vector4>& PoseAt(float localTime) const;
    // Calls `fire` for every event passed between `fromSeconds` and
    // `toSeconds` of play (`fromSeconds` itself only when `includeFrom`),
    // once per pass: a looping clip passed several times in one long step
    // fires its events once for each pass.
    void ForEachEventPassed(float fromSeconds, float toSeconds, bool includeFrom,
                            const std::function<void(const AnimationEvent&)>& fire) const;

    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
    float length = 0.0f;
    bool loop = false;

private:
    struct KeptPose {
        float time = 0.0f;
        std::vector<Vector4> values;
    };
    // The oldest is replaced first.
    static constexpr std::size_t MostKept = 8;
    mutable std::array<KeptPose, MostKept> kept;
    mutable std::size_t keptCount = 0;
    mutable std::size_t newestKept = 0;
};

} // namespace engine
