#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class SceneObject;
class Transform;

// The objects and properties one animator drives, and the pose it is
// building for them. Index i is the controller's binding i. The rest pose is
// what the objects held when they were bound; a state whose clip leaves a
// binding alone poses it at rest.
class PoseTargets {
public:
    // Finds every binding of `controller` below `root` and takes the rest
    // pose. A path that leads nowhere, or to an object without the animated
    // component, is logged once and left out.
    void Bind(SceneObject& root, const AnimatorController& controller);
    void Clear();

    // Pose := rest.
    void ResetToRest() { pose = rest; }
    // Poses one layer. `buffer` starts as the pose below the layer; the
    // current state's clip is sampled into it, then, during a cross-fade,
    // the next state's clip by `fade` (bindings the next clip leaves alone
    // fade back towards `below`).
    struct LayerSample {
        const AnimatorState* current = nullptr;
        float currentTime = 0.0f;
        const AnimatorState* next = nullptr;
        float nextTime = 0.0f;
        float fade = 0.0f;
    };
    void SampleLayer(const LayerSample& sample, std::vector<Vector4>& buffer,
                     const std::vector<Vector4>& below) const;
    // Poses the first layer into the pose.
    void SampleBaseLayer(const LayerSample& sample) { SampleLayer(sample, pose, rest); }
    // Poses a higher layer over the pose with `weight`.
    void SampleOverLayer(const LayerSample& sample, float weight);
    // Writes the pose into the objects (only values that changed).
    void Apply();

private:
    struct Target {
        ClipProperty property = ClipProperty::LocalPosition;
        Transform* transform = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        SceneObject* object = nullptr;
        LiveId life;
    };
    Vector4 Blend(int binding, const Vector4& from, const Vector4& to, float weight) const;
    Vector4 Read(const Target& target) const;
    void SampleClip(const AnimatorState& state, float localTime, float weight,
                    std::vector<Vector4>& buffer) const;
    // Forgets targets whose object or component has been destroyed.
    void DropEnded();

    std::vector<Target> targets;
    std::vector<Vector4> rest;
    std::vector<Vector4> pose;
    mutable std::vector<Vector4> scratch;
    std::uint64_t endingsSeen = 0;
};

} // namespace engine
