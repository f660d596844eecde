#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale relative to the parent, and the hierarchy.
// The hierarchy holds links only: the world owns every scene object, so
// re-parenting never moves ownership. World values are derived on demand and
// cached until this transform or one of its parents changes.
class Transform : public Component {
public:
    using Reflected = engine::ReflectedClass<Transform, Component>;
    Transform() = default;
    Transform(const Transform&) = delete;
    ~Transform() override = default;

    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& value) {
        localPosition = value;
        Moved();
    }
    void SetLocalRotation(const Quaternion& value) {
        localRotation = glm::normalize(value);
        Moved();
    }
    void SetLocalScale(const Vector3& value) {
        localScale = value;
        Moved();
    }
    // Local Euler angles in degrees, each read back in [0, 360).
    Vector3 LocalEulerAngles() const { return Math::ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::FromEuler(degrees)); }
    // The world scale, ignoring any skew that rotated parents introduce.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Math::Forward(); }
    Vector3 Up() const { return Rotation() * Math::Up(); }
    Vector3 Right() const { return Rotation() * Math::Right(); }

    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // Moves by `offset` in world space.
    void Translate(const Vector3& offset) { SetPosition(Position() + offset); }
    // Turns so that forward points at `worldTarget`, up as close to `worldUp` as possible.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Math::Up());

    // Changes by code. Every write of the local values (through any setter,
    // world-space ones included) and every re-parenting takes a fresh stamp
    // from a clock that all transforms share, so stamps only grow.
    std::uint64_t ChangeStamp() const { return changeStamp; }
    // The latest ChangeStamp of this transform and its ancestors: it grows
    // whenever this transform's world pose may have been changed by code (it
    // or a parent moved, it or a parent was re-parented). A system that
    // writes a pose itself (physics after a step) records this afterwards;
    // a later, larger value then means code moved it since. O(depth).
    std::uint64_t WorldChangeStamp() const;
    // Grows whenever any transform of any world is re-parented: what is
    // derived from the hierarchy alone (depths) stays true while it stands.
    static std::uint64_t HierarchyStamp() { return hierarchyClock; }

    Transform* Parent() const { return parent; }
    Transform& Root();
    // Re-parents; with keepWorldPose the world position, rotation and scale
    // stay as they were (as far as the new parent's scale allows). A parent
    // inside this transform's own subtree is refused (returns false).
    bool SetParent(Transform* newParent, bool keepWorldPose = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    // Makes room for `count` children in all, so placing a known number of
    // children does not grow the list step by step.
    void ReserveChildren(std::size_t count) { children.reserve(count); }
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    // A descendant by slash-separated names ("Arm/Hand"), or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    friend class SceneObject;

    void Moved() {
        changeStamp = ++changeClock;
        Invalidate();
    }
    // A stale transform's descendants are stale too, so marking stops at the
    // first one already marked. A stale pose means a stale matrix as well.
    void Invalidate() {
        if (!worldStale) {
            MarkStale();
        }
    }
    void MarkStale();
    // Marks the whole subtree, whatever it held (after the hierarchy was rewired).
    void InvalidateSubtree();
    // Brings the cached world position and rotation up to date, parents first.
    // Most bodies are bones read for their pose alone, so matrices are only
    // built where a read needs one, or a scaled parent has to place a child.
    void Refresh() const;
    // Brings the cached world matrix up to date as well.
    void RefreshMatrix() const;

    // Beside the local values, which every write touches anyway.
    mutable bool worldStale = true;
    mutable bool matrixStale = true;
    Vector3 localPosition{0.0f};
    Quaternion localRotation = Math::Identity();
    Vector3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t changeStamp = 0;
    // Children of destroyed objects are dropped from `children` once per frame.
    bool childrenDirty = false;
    // The last stamp handed out, by any transform of any world.
    inline static std::uint64_t changeClock = 0;
    inline static std::uint64_t hierarchyClock = 0;
    // Made when the transform joins a hierarchy, or on the first world read
    // that needs it: roots that are only moved around (most tweened objects)
    // stay small.
    struct WorldCache {
        Matrix4 matrix{1.0f};
        Vector3 position{0.0f};
        Quaternion rotation = Math::Identity();
        // Neither this transform nor any parent is scaled: the world matrix is
        // the world rotation and position alone.
        bool rigid = true;
    };
    mutable std::unique_ptr<WorldCache> world;
    void MakeWorldCache() const;
};

} // namespace engine
