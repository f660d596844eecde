/*
 * Supplies the floor geometry and the world that navigation tests start from. AddFloor bakes with
 * the fixture's settings, so a test that wants other settings changes them before calling it.
 */
#include "tests/engine/nav/NavFixture.h"

#include "engine/assets/AssetsModule.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"

#include <gtest/gtest.h>

namespace nav_tests {

using namespace engine;

NavGeometry FloorGeometry(bool withWall) {
    NavGeometry geometry;
    geometry.AddBox(Matrix4{1.0f}, {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    if (withWall) {
        geometry.AddBox(Matrix4{1.0f}, {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 6.0f});
    }
    return geometry;
}

NavFixture::NavFixture() : WorldFixture(ModuleTable{AssetsModule(), PhysicsModule(), NavModule()}) {}

void NavFixture::AddFloor(bool withWall) {
    const NavGeometry geometry = FloorGeometry(withWall);
    NavBakeResult baked = BuildNavMesh(geometry, settings);
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(baked) << baked.Error().message;
    // The hash is taken from the same geometry and settings as the bake.
    ASSERT_TRUE(Navigation().AddNavMeshData(
        std::make_shared<NavMeshData>(std::move(baked).Value(), NavMeshData::HashOf(geometry, settings))));
}

NavMeshAgent& NavFixture::Agent(const std::string& name, Vector3 position) {
    SceneObject& object = world->CreateObject(name);
    // The position is set first, so the agent is added where it should stand.
    object.GetTransform().SetPosition(position);
    return object.AddComponent<NavMeshAgent>();
}

} // namespace nav_tests
