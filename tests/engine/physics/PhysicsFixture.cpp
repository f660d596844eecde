/*
 * Builds a world from the asset and physics modules, fills it with simple box bodies for tests to
 * step, and turns contact hooks into lines of a journal, which several recorders can share so that
 * a test sees their order.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/assets/AssetsModule.h"
#include "engine/physics/PhysicsModule.h"

namespace physics_tests {

using namespace engine;

// Static because the constructor calls it for WorldFixture's argument, before the fixture itself
// is built.
ModuleTable PhysicsFixture::Modules() {
    return ModuleTable{AssetsModule(), PhysicsModule()};
}

PhysicsFixture::PhysicsFixture() : WorldFixture(Modules()) {}

SceneObject& PhysicsFixture::Floor(const std::string& name) {
    SceneObject& floor = world->CreateObject(name);
    // A centre at -0.5 plus half of the 1 m height puts the top at 0.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    return floor;
}

SceneObject& PhysicsFixture::Box(const std::string& name, Vector3 position, float size, float mass) {
    SceneObject& box = world->CreateObject(name);
    box.GetTransform().SetPosition(position);
    box.AddComponent<BoxCollider>().SetSize(Vector3{size});
    box.AddComponent<Rigidbody>().SetMass(mass);
    return box;
}

void PhysicsFixture::FixedSteps(int count) {
    for (int i = 0; i < count; ++i) {
        world->Step(world->GetTime().FixedDeltaTime());
    }
}

void ContactRecorder::OnCollisionEnter(const Collision& collision) {
    // Copied, so that a test can read it after the hook has returned.
    lastEnter = collision;
    // The pointer must be set by now; a default-built recorder holds null.
    journal->push_back(label + ".CollisionEnter:" + collision.gameObject->Name());
}

void ContactRecorder::OnCollisionExit(const Collision& collision) {
    journal->push_back(label + ".CollisionExit:" + collision.gameObject->Name());
}

void ContactRecorder::OnTriggerEnter(Collider& other) {
    journal->push_back(label + ".TriggerEnter:" + other.GetSceneObject().Name());
}

void ContactRecorder::OnTriggerExit(Collider& other) {
    journal->push_back(label + ".TriggerExit:" + other.GetSceneObject().Name());
}

} // namespace physics_tests
