/*
 * Builds a static Bullet triangle mesh from the component's vertex and index arrays. SetMesh
 * replaces both arrays and announces the change through ShapeChanged; MakeShape later scales the
 * vertices, skips triangles with bad indices and returns a shape that owns its triangle data, or
 * nullptr when there is nothing to build.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>

namespace engine {
namespace {
// Bullet's mesh shape only borrows its triangles; this one keeps them.
struct OwnedMesh {
    std::unique_ptr<btTriangleMesh> triangles;
};
// The order of the bases matters: OwnedMesh is constructed first and destroyed last, so the
// triangles exist when Bullet builds its tree over them and outlive the shape that points to them.
class OwningMeshShape : private OwnedMesh, public btBvhTriangleMeshShape {
public:
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : OwnedMesh{std::move(mesh)}, btBvhTriangleMeshShape(OwnedMesh::triangles.get(), true) {}
};
} // namespace

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Field("isTrigger", &MeshCollider::isTrigger);
    type.Field("vertices", &MeshCollider::vertices);
    type.Field("triangles", &MeshCollider::triangles);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    // Has to come before the moves, which take the contents out of newVertices.
    ENGINE_ASSERT(std::ranges::all_of(
                      newTriangles,
                      [&](int index) { return index >= 0 && index < static_cast<int>(newVertices.size()); }),
                  "a triangle names a vertex the mesh does not have");
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale, bool forBody) const {
    if (forBody) {
        Log::Warning("{}: a mesh collider is static only; it is left out of the body above it",
                     GetSceneObject().Path());
        return nullptr;
    }
    const int vertexCount = static_cast<int>(vertices.size());
    auto mesh = std::make_unique<btTriangleMesh>();
    // Leftover indices are ignored: with 7 of them, triangles start at 0 and 3, and index 6 is
    // unused.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        // Checked here as well because Describe exposes the arrays as fields, a way in that does
        // not pass SetMesh's assert.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            Log::Warning("{}: mesh collider triangle {} names a missing vertex; skipped",
                         GetSceneObject().Path(), i / 3);
            continue;
        }
        mesh->addTriangle(BulletMath::ToBullet(vertices[a] * scale),
                          BulletMath::ToBullet(vertices[b] * scale),
                          BulletMath::ToBullet(vertices[c] * scale));
    }
    // Keeps Bullet from being asked to build a tree over no triangles.
    if (mesh->getNumTriangles() == 0) {
        return nullptr;
    }
    return std::make_unique<OwningMeshShape>(std::move(mesh));
}

} // namespace engine
