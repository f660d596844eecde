/*
 * Connects the physics classes to the engine core. One function enters the component, settings and
 * value types under their string names; the other bundles a pointer to it with the system for the
 * Physics slot, so the types are registered when that pointer is called and not when the Module is
 * built.
 */
#include "engine/physics/PhysicsModule.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleBoundedCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ContactLogger.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

void RegisterPhysicsTypes() {
    // This is the element type of PhysicsSettings::ignoredPairs, so it is registered as a type of
    // its own.
    RegisterType<LayerPair>("LayerPair");
    RegisterType<PhysicsSettings>("PhysicsSettings");
    RegisterType<Collider>("Collider");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleBoundedCollider>("CapsuleBoundedCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<CharacterController>("CharacterController");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<CharacterJoint>("CharacterJoint");
    RegisterType<ContactLogger>("ContactLogger");
}

} // namespace

Module PhysicsModule() {
    return {"physics", &RegisterPhysicsTypes, {Provide<PhysicsSystem>(SystemSlot::Physics)}};
}

} // namespace engine
