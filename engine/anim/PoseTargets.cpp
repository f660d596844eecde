/*
 * Binds a controller's animated properties to objects in a scene, mixes clip samples into a pose
 * and writes that pose back. Bind has to come first: it fills targets, rest and pose, which share
 * the controller's binding index. For a frame, the pose is reset to rest, the base layer is
 * sampled into it, higher layers are blended over it in turn, and Apply writes the result. Each
 * value travels as a Vector4 whatever its property, and unused components stay 0. A target whose
 * life.index is 0 is unbound, and both sampling and Apply pass over it.
 */
#include "engine/anim/PoseTargets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Vector4 FromQuaternion(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The Quaternion constructor takes w first, whereas pose values keep it last.
Quaternion ToQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
} // namespace

// The controller must be linked already, since its binding list sets the size of the arrays. Rest
// is read from the objects as they are now, so binding again midway through an animation makes
// that moment's pose the rest pose.
void PoseTargets::Bind(SceneObject& root, const AnimatorController& controller) {
    Clear();
    const auto& bindings = controller.Bindings();
    targets.resize(bindings.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const AnimatorBinding& binding = bindings[i];
        Target& target = targets[i];
        // Set before the lookup, because Read and Blend go by the property even when no object is
        // found.
        target.property = binding.property;
        Transform* found =
            binding.path.empty() ? &root.GetTransform() : root.GetTransform().Find(binding.path);
        const auto missing = [&](const char* what) {
            Log::Warning("{}: the animator's controller {} animates {} of \"{}\", {}", root.Path(),
                         controller.AssetPath(), EnumName(binding.property), binding.path, what);
        };
        if (found == nullptr) {
            missing("which is not below it");
            // Moves on with life at its default, which leaves the target unbound; the `continue`
            // statements inside the switch below do the same. The slot stays, so later bindings
            // keep their indices.
            continue;
        }
        switch (binding.property) {
        case ClipProperty::AnchoredPosition:
        case ClipProperty::SizeDelta:
            target.rect = dynamic_cast<RectTransform*>(found);
            if (target.rect == nullptr) {
                missing("which has no RectTransform");
                continue;
            }
            target.life = target.rect->Life();
            break;
        case ClipProperty::Color:
        case ClipProperty::Alpha:
            target.graphic = found->GetSceneObject().GetComponent<Graphic>();
            if (target.graphic == nullptr) {
                missing("which has no interface graphic");
                continue;
            }
            target.life = target.graphic->Life();
            break;
        case ClipProperty::Active:
            target.object = &found->GetSceneObject();
            target.life = target.object->Life();
            break;
        default:
            // Local position, rotation and scale belong to the Transform itself, so no component
            // has to be looked up.
            target.transform = found;
            target.life = found->Life();
            break;
        }
    }
    rest.resize(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Unbound targets get a fallback value here, which keeps rest and pose as long as targets.
        rest[i] = Read(targets[i]);
    }
    pose = rest;
    // Apply compares against this count to learn whether something has ended since the binding.
    endingsSeen = LiveTable::Endings();
}

void PoseTargets::Clear() {
    targets.clear();
    rest.clear();
    pose.clear();
}

Vector4 PoseTargets::Read(const Target& target) const {
    switch (target.property) {
    case ClipProperty::LocalPosition:
        return target.transform ? Vector4(target.transform->LocalPosition(), 0.0f) : Vector4(0.0f);
    case ClipProperty::LocalRotation:
        return FromQuaternion(target.transform ? target.transform->LocalRotation() : Math::Identity());
    case ClipProperty::LocalScale:
        // The fallback for a missing transform is a scale of 1, not 0, just as a missing rotation
        // falls back to identity.
        return target.transform ? Vector4(target.transform->LocalScale(), 0.0f) : Vector4(1.0f);
    case ClipProperty::AnchoredPosition:
        return target.rect ? Vector4(target.rect->AnchoredPosition(), 0.0f, 0.0f) : Vector4(0.0f);
    case ClipProperty::SizeDelta:
        return target.rect ? Vector4(target.rect->SizeDelta(), 0.0f, 0.0f) : Vector4(0.0f);
    case ClipProperty::Color: {
        const Color color = target.graphic ? target.graphic->GetColor() : Color{};
        return {color.r, color.g, color.b, color.a};
    }
    case ClipProperty::Alpha:
        return Vector4(target.graphic ? target.graphic->Alpha() : 1.0f, 0.0f, 0.0f, 0.0f);
    case ClipProperty::Active:
        return Vector4(target.object && target.object->ActiveSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
    }
    return Vector4(0.0f);
}

// Properties other than rotation are mixed per component: from 2 to 6 at weight 0.25 gives 3. The
// weight is not clamped here; callers cap it at 1.
Vector4 PoseTargets::Blend(int binding, const Vector4& from, const Vector4& to, float weight) const {
    if (targets[binding].property != ClipProperty::LocalRotation) {
        return from + (to - from) * weight;
    }
    // Normalised lerp along the shorter arc: close to a slerp at the small
    // angles between poses, and cheap enough for every bone of every frame.
    const Vector4 target = glm::dot(from, to) < 0.0f ? -to : to;
    // After the flip the dot product is not negative, so two unit quaternions cannot cancel out
    // for weights from 0 to 1. In the widest case, dot 0 at weight 0.5, the length before
    // normalising is still about 0.71.
    return glm::normalize(from + (target - from) * weight);
}

// The state must have a clip, which SampleLayer checks, and must come from the controller given to
// Bind, because its curveBindings index straight into targets and buffer.
void PoseTargets::SampleClip(const AnimatorState& state, float localTime, float weight,
                             std::vector<Vector4>& buffer) const {
    const std::vector<Vector4>& values = state.clip->PoseAt(localTime);
    for (std::size_t c = 0; c < values.size(); ++c) {
        const int binding = state.curveBindings[c];
        if (targets[binding].life.index == 0) {
            continue;
        }
        const Vector4& value = values[c];
        // At full weight the value replaces what the buffer held, without the renormalising a
        // blend would add to rotations.
        buffer[binding] = weight >= 1.0f ? value : Blend(binding, buffer[binding], value, weight);
    }
}

void PoseTargets::SampleLayer(const LayerSample& sample, std::vector<Vector4>& buffer,
                              const std::vector<Vector4>& below) const {
    if (sample.current != nullptr && sample.current->clip) {
        // The current state goes in at full weight even during a fade; the next state is then
        // blended over it.
        SampleClip(*sample.current, sample.current->clip->LocalTime(sample.currentTime), 1.0f, buffer);
    }
    if (sample.next == nullptr || sample.fade <= 0.0f) {
        return;
    }
    const float fade = std::min(sample.fade, 1.0f);
    if (sample.next->clip) {
        SampleClip(*sample.next, sample.next->clip->LocalTime(sample.nextTime), fade, buffer);
    }
    // Without this step, a property only the current clip drives would hold its value until the
    // fade ended and then jump. With 10 in the buffer, 0 below and a fade of 0.3, it becomes 7.
    for (int binding : sample.next->untouchedBindings) {
        buffer[binding] = Blend(binding, buffer[binding], below[binding], fade);
    }
}

void PoseTargets::SampleOverLayer(const LayerSample& sample, float weight) {
    // A layer resting in a state without a clip (an upper body with nothing to
    // do) leaves the pose below it alone, and so does every binding the layer's
    // clips do not drive: blending those would only renormalise what is there.
    const bool poses =
        (sample.current != nullptr && sample.current->clip) || (sample.next != nullptr && sample.fade > 0.0f);
    if (!poses) {
        return;
    }
    // The layer is sampled into a copy because SampleLayer still needs the unchanged pose as
    // `below`, and the layer's weight is applied afterwards to the difference.
    scratch = pose;
    SampleLayer(sample, scratch, pose);
    for (std::size_t i = 0; i < pose.size(); ++i) {
        if (scratch[i] != pose[i]) {
            // With 4 in the pose, 8 from the layer and a weight of 0.5, the pose becomes 6.
            pose[i] = Blend(static_cast<int>(i), pose[i], scratch[i], std::min(weight, 1.0f));
        }
    }
}

void PoseTargets::DropEnded() {
    for (Target& target : targets) {
        if (target.life.index != 0 && !LiveTable::Alive(target.life)) {
            // Reset in place rather than erased, so that index i remains the controller's binding
            // i. The fresh life marks it unbound.
            target = Target{target.property};
        }
    }
    endingsSeen = LiveTable::Endings();
}

void PoseTargets::Apply() {
    // One counter comparison spares a liveness test per target when nothing has ended. It has to
    // precede the loop, which follows the raw pointers.
    if (LiveTable::Endings() != endingsSeen) {
        DropEnded();
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& target = targets[i];
        const Vector4& value = pose[i];
        if (target.life.index == 0) {
            continue;
        }
        switch (target.property) {
        case ClipProperty::LocalPosition:
            if (target.transform->LocalPosition() != Vector3(value)) {
                target.transform->SetLocalPosition(Vector3(value));
            }
            break;
        case ClipProperty::LocalRotation: {
            const Quaternion rotation = ToQuaternion(value);
            if (target.transform->LocalRotation() != rotation) {
                target.transform->SetLocalRotation(rotation);
            }
            break;
        }
        case ClipProperty::LocalScale:
            if (target.transform->LocalScale() != Vector3(value)) {
                target.transform->SetLocalScale(Vector3(value));
            }
            break;
        case ClipProperty::AnchoredPosition:
            target.rect->SetAnchoredPosition(Vector2(value));
            break;
        case ClipProperty::SizeDelta:
            target.rect->SetSizeDelta(Vector2(value));
            break;
        case ClipProperty::Color:
            target.graphic->SetColor(Color{value.x, value.y, value.z, value.w});
            break;
        case ClipProperty::Alpha:
            target.graphic->SetAlpha(value.x);
            break;
        case ClipProperty::Active:
            // Fades leave fractions between 0 and 1, so the switch happens around the middle:
            // going from active to inactive, a fade of 0.4 leaves 0.6 and the object stays on,
            // while 0.5 turns it off.
            if (target.object->ActiveSelf() != (value.x > 0.5f)) {
                target.object->SetActive(value.x > 0.5f);
            }
            break;
        }
    }
}

} // namespace engine
