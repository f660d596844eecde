/*
 * Registers the physics components, the settings asset and the layer pair under their names, after
 * the asset types. The second template argument names the base a type derives from.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ContactLogger.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterAssetTypes();
    RegisterType<LayerPair>("LayerPair");
    RegisterType<PhysicsSettings, DataAsset>("PhysicsSettings");
    // Collider goes in before the five types that name it as their base, the character controller
    // among them; a new collider type belongs below this line too.
    RegisterType<Collider, Behaviour>("Collider");
    RegisterType<BoxCollider, Collider>("BoxCollider");
    RegisterType<SphereCollider, Collider>("SphereCollider");
    RegisterType<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterType<MeshCollider, Collider>("MeshCollider");
    RegisterType<CharacterController, Collider>("CharacterController");
    RegisterType<Rigidbody, Behaviour>("Rigidbody");
    RegisterType<CharacterJoint, Behaviour>("CharacterJoint");
    RegisterType<ContactLogger, Behaviour>("ContactLogger");
}

} // namespace engine
