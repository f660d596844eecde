#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

namespace physics_tests {

// A headless world with physics registered, and builders for the usual bodies.
class PhysicsFixture : public testing_support::WorldFixture {
protected:
    PhysicsFixture();
    // The modules of its worlds: core, assets and physics.
    static engine::ModuleTable Modules();

    engine::PhysicsSystem& Physics() { return engine::PhysicsSystem::Of(*world); }
    // A static box whose top face is at y = 0.
    engine::SceneObject& Floor(const std::string& name = "Floor");
    // A dynamic box of `size` metres at `position`.
    engine::SceneObject& Box(const std::string& name, engine::Vector3 position, float size = 1.0f,
                             float mass = 1.0f);
    // Runs `count` fixed steps (one per frame of exactly the fixed step).
    void FixedSteps(int count);
};

// Records contact hooks as "<label>.<Hook>:<other object's name>".
class ContactRecorder : public engine::Behaviour {
public:
    ContactRecorder() = default;
    ContactRecorder(std::vector<std::string>* journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::vector<std::string>* journal = nullptr;
    std::string label;
    // The last collision record received on enter.
    engine::Collision lastEnter;
};

} // namespace physics_tests
