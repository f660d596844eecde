#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"
#include "engine/core/RegistrationList.h"
#include "engine/physics/PhysicsEntryPointer.h"

namespace engine {

class Rigidbody;

// A ball joint with twist and swing limits between the body on this object
// and `connectedBody` (a ragdoll's shoulder, hip or neck). `anchor` is in
// this object's space; `axis` is the twist axis and `swingAxis` the first
// swing axis, both in this object's space. Limits are in degrees: the twist
// about `axis` stays within lowTwistLimit..highTwistLimit, the swings about
// `swingAxis` and about the third axis within ±swing1Limit and ±swing2Limit.
// The joint exists while both bodies are in the physics world.
class CharacterJoint : public Behaviour {
public:
    using Reflected = ReflectedClass<CharacterJoint, Behaviour>;
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;
    static void Describe(TypeBuilder<CharacterJoint>& type);

    void SetConnectedBody(Rigidbody* body);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0f};
    Vector3 axis{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

private:
    friend class PhysicsSystem;
    // The physics system's record while the joint is enabled, and its place in the system's list.
    PhysicsEntryPointer<JointEntry> entry;
    Registration registration;
};

} // namespace engine
