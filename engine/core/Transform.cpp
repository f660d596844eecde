#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::MarkStale() {
    worldStale = true;
    matrixStale = true;
    for (Transform* child : children) {
        child->Invalidate();
    }
}

void Transform::InvalidateSubtree() {
    worldStale = true;
    matrixStale = true;
    for (Transform* child : children) {
        child->InvalidateSubtree();
    }
}

namespace {
// Rotation * scale, written out: the same numbers as multiplying the two
// matrices, for a fraction of the work.
glm::mat3 Basis(const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {turn[0] * scale.x, turn[1] * scale.y, turn[2] * scale.z};
}

Matrix4 Affine(const glm::mat3& basis, const Vector4& position) {
    return {Vector4(basis[0], 0.0f), Vector4(basis[1], 0.0f), Vector4(basis[2], 0.0f), position};
}

// The world matrix is parent * local, both with the last row (0, 0, 0, 1) as
// every transform's is: the terms that row contributes (products with 0, or
// the parent's position itself) are left out or added directly, the rest
// summed in the general product's order, so every entry comes out equal to
// the general product's.
Vector4 Placed(const Matrix4& parent, const Vector3& local) {
    return parent[0] * local.x + parent[1] * local.y + parent[2] * local.z + parent[3];
}
Vector4 Turned(const Matrix4& parent, const Vector3& local) {
    return parent[0] * local.x + parent[1] * local.y + parent[2] * local.z;
}
} // namespace

void Transform::MakeWorldCache() const {
    if (world == nullptr) {
        world = std::make_unique<WorldCache>();
    }
}

void Transform::Refresh() const {
    if (!worldStale) {
        return;
    }
    MakeWorldCache();
    if (parent == nullptr) {
        world->position = localPosition;
        world->rotation = localRotation;
        world->rigid = localScale == Vector3(1.0f);
    } else {
        parent->Refresh();
        const WorldCache& above = *parent->world;
        if (above.rigid) {
            // Under parents that only turn and move (every character's bones), the pose
            // follows from theirs without a matrix.
            world->position = above.position + above.rotation * localPosition;
        } else {
            parent->RefreshMatrix();
            world->position = Vector3(Placed(above.matrix, localPosition));
        }
        world->rotation = above.rotation * localRotation;
        world->rigid = above.rigid && localScale == Vector3(1.0f);
    }
    worldStale = false;
}

void Transform::RefreshMatrix() const {
    if (!matrixStale) {
        return;
    }
    Refresh();
    const Vector4 position(world->position, 1.0f);
    if (world->rigid) {
        world->matrix = Affine(glm::mat3_cast(world->rotation), position);
    } else if (parent != nullptr) {
        parent->RefreshMatrix();
        const glm::mat3 basis = Basis(localRotation, localScale);
        const Matrix4& above = parent->world->matrix;
        world->matrix =
            Matrix4(Turned(above, basis[0]), Turned(above, basis[1]), Turned(above, basis[2]), position);
    } else {
        world->matrix = Affine(Basis(localRotation, localScale), position);
    }
    matrixStale = false;
}

Vector3 Transform::Position() const {
    if (parent == nullptr) {
        return localPosition;
    }
    Refresh();
    return world->position;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    if (parent == nullptr) {
        return localRotation;
    }
    Refresh();
    return world->rotation;
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    RefreshMatrix();
    return world->matrix;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The world matrix is affine: undoing its position, then its 3 x 3 part, is a
    // fraction of a general 4 x 4 inverse, and bodies under a parent are placed
    // through it every step.
    const Matrix4 matrix = LocalToWorldMatrix();
    return glm::inverse(glm::mat3(matrix)) * (world - Vector3(matrix[3]));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - Position();
    if (glm::dot(direction, direction) > Math::Epsilon * Math::Epsilon) {
        SetRotation(Math::LookRotation(direction, worldUp));
    }
}

std::uint64_t Transform::WorldChangeStamp() const {
    std::uint64_t latest = changeStamp;
    for (const Transform* node = parent; node != nullptr; node = node->parent) {
        latest = std::max(latest, node->changeStamp);
    }
    return latest;
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->parent != nullptr) {
        node = node->parent;
    }
    return *node;
}

bool Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) {
        return true;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        return false;
    }
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    if (parent != nullptr) {
        std::erase(parent->children, this);
    }
    parent = newParent;
    Moved();
    ++hierarchyClock;
    if (parent != nullptr) {
        parent->children.push_back(this);
        // Both will read world poses: their caches are made now, as the
        // hierarchy is built, rather than on a first read in the middle of play.
        MakeWorldCache();
        parent->MakeWorldCache();
        // A child belongs to the scene of its root.
        GetWorld().SetSceneRecursive(GetSceneObject(), parent->GetSceneObject().GetScene());
    }
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        SetLocalScale(Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
    }
    // Hooks that the move into or out of an inactive hierarchy runs see the final pose.
    GetWorld().OnHierarchyChanged(GetSceneObject());
    return true;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    return static_cast<int>(std::ranges::find(parent->children, this) - parent->children.begin());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const auto match = std::ranges::find_if(
            node->children, [&](const Transform* child) { return child->GetSceneObject().Name() == step; });
        node = match != node->children.end() ? *match : nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace engine
