/*
 * Flattens a template's object tree into one list of world-space triangles for the navigation
 * bake. The walk multiplies transforms down the tree and decides per object which colliders count;
 * each accepted collider is then turned into triangles, directly for meshes and through a box for
 * the other shapes. It works on the template's component prototypes, so no world is needed.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/assets/Template.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Scales first, then rotates, then moves, since the rightmost matrix acts on the point first.
Matrix4 LocalMatrix(const ObjectModel& object) {
    return glm::translate(Matrix4{1.0f}, object.position) * glm::mat4_cast(object.rotation) *
           glm::scale(Matrix4{1.0f}, object.scale);
}

Vector3 Apply(const Matrix4& matrix, const Vector3& point) {
    return Vector3(matrix * Vector4(point, 1.0f));
}

// Gives null when the component is of another type, which the callers use as their type test.
template <typename T> const T* As(const ComponentModel& component) {
    return dynamic_cast<const T*>(component.prototype.get());
}

// The bounding box (centre, size) of a round collider in its object's space.
bool RoundBounds(const ComponentModel& component, Vector3& center, Vector3& size) {
    if (const auto* sphere = As<SphereCollider>(component)) {
        center = sphere->Center();
        size = Vector3{2.0f * sphere->Radius()};
    } else if (const auto* capsule = As<CapsuleCollider>(component)) {
        center = capsule->Center();
        size = Vector3{2.0f * capsule->Radius()};
        // The height includes the round ends, so it cannot be less than the diameter: radius 0.5
        // with height 0.6 still gives a length of 1.
        size[capsule->Direction()] = std::max(capsule->Height(), 2.0f * capsule->Radius());
    } else if (const auto* character = As<CharacterController>(component)) {
        center = character->Center();
        size = {2.0f * character->Radius(), std::max(character->Height(), 2.0f * character->Radius()),
                2.0f * character->Radius()};
    } else {
        return false;
    }
    return true;
}

// A collider of a type not handled here adds nothing.
void AddCollider(NavGeometry& geometry, const ComponentModel& component, const Matrix4& toWorld) {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    if (const auto* box = As<BoxCollider>(component)) {
        geometry.AddBox(toWorld, box->Center(), box->Size());
    } else if (const auto* mesh = As<MeshCollider>(component)) {
        const std::vector<Vector3>& vertices = mesh->Vertices();
        const std::vector<int>& triangles = mesh->Triangles();
        const int count = static_cast<int>(vertices.size());
        // Steps through whole triples, so one or two leftover indices at the end are ignored.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i];
            const int b = triangles[i + 1];
            const int c = triangles[i + 2];
            // A triangle with an index outside the vertex list is dropped before the list is read.
            if (std::min({a, b, c}) >= 0 && std::max({a, b, c}) < count) {
                geometry.AddTriangle(Apply(toWorld, vertices[a]), Apply(toWorld, vertices[b]),
                                     Apply(toWorld, vertices[c]));
            }
        }
    } else if (RoundBounds(component, center, size)) {
        geometry.AddBox(toWorld, center, size);
    }
}

// Passing underBody by value lets a body affect its own object and everything below it, but not
// its siblings. An inactive object ends the walk for its whole subtree.
void Collect(NavGeometry& geometry, const ObjectModel& object, const Matrix4& parent, bool underBody) {
    if (!object.active) {
        return;
    }
    const Matrix4 toWorld = parent * LocalMatrix(object);
    bool marked = false;
    // Runs over all components before any collider is judged, because a body or mark may be listed
    // after the collider it affects.
    for (const ComponentModel& component : object.components) {
        underBody = underBody || As<Rigidbody>(component) != nullptr;
        marked = marked || As<NavigationStatic>(component) != nullptr;
    }
    for (const ComponentModel& component : object.components) {
        const auto* collider = As<Collider>(component);
        if (collider == nullptr || !component.enabled) {
            continue;
        }
        // The mark overrides both the body and the trigger test, but applies to this object alone
        // and is not handed to the children.
        if (marked || (!underBody && !collider->IsTrigger())) {
            AddCollider(geometry, component, toWorld);
        }
    }
    for (const ObjectModel& child : object.children) {
        Collect(geometry, child, toWorld, underBody);
    }
}

} // namespace

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Taken before the vertices are added, so it is the index of the first new one. Triangles do
    // not share vertices: the second triangle uses 3, 4 and 5.
    const int first = VertexCount();
    for (const Vector3& v : {a, b, c}) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavGeometry::AddBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size) {
    const Vector3 half = size * 0.5f;
    const Vector3 middle = Apply(toWorld, center);
    // Each face as its outward axis and two axes across it.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            Vector3 corners[4];
            // The signs run around the face, so corners 0 and 2 are diagonal and their midpoint is
            // the face's centre.
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                Vector3 local = center;
                local[axis] += side * half[axis];
                local[u] += signs[k][0] * half[u];
                local[v] += signs[k][1] * half[v];
                corners[k] = Apply(toWorld, local);
            }
            // Wind each face so that its normal points out of the box, whatever the transform mirrors.
            const Vector3 outward = (corners[0] + corners[2]) * 0.5f - middle;
            // Without mirroring, the +x face has its normal along +x and is kept, while the -x
            // face gets the same normal against its outward direction. Swapping corners 1 and 3
            // reverses the loop and leaves the 0-2 diagonal, which both triangles share, in place.
            if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0.0f) {
                std::swap(corners[1], corners[3]);
            }
            AddTriangle(corners[0], corners[1], corners[2]);
            AddTriangle(corners[0], corners[2], corners[3]);
        }
    }
}

NavGeometry CollectNavGeometry(const Template& source) {
    NavGeometry geometry;
    for (const ObjectModel& root : source.roots) {
        Collect(geometry, root, Matrix4{1.0f}, false);
    }
    return geometry;
}

} // namespace engine
