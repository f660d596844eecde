/*
 * Keeps one record per body part and switches the whole list between passive and physical.
 * PrepareRagdollData builds the list from the object tree, and the enable, disable and force
 * methods then walk it in that order. CopyFromOtherRagdollHandler relies on this fixed order,
 * because after adding colliders it pairs the two lists by index.
 */
#include "game/gameplay/RagdollHandler.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SetupError.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>

using namespace engine;

namespace {
// The object and its active descendants, depth first, children in order.
void CollectActive(SceneObject& object, std::vector<SceneObject*>& out) {
    // The object passed in is added without an active check, while an inactive child drops out
    // with its whole subtree. For A with children B (holding C) and D the result is A, B, C, D, or
    // A, D when B is inactive.
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        if (child->GetSceneObject().ActiveSelf()) {
            CollectActive(child->GetSceneObject(), out);
        }
    }
}
} // namespace

void RagdollHandler::Describe(TypeBuilder<RagdollHandler>& type) {
    type.Field("RagdollData", &RagdollHandler::RagdollData);
    type.Method("EnableRagdoll", &RagdollHandler::EnableRagdoll);
    type.Method("DisableRagdoll", &RagdollHandler::DisableRagdoll);
    type.Method("PrepareRagdollData", &RagdollHandler::PrepareRagdollData);
}

void RagdollHandler::Awake() {
    DisableRagdoll();
    _animator = GetComponentInChildren<Animator>();
}

void RagdollHandler::EnableRagdoll() {
    // The reference is empty until Awake has run, or if no animator was found; the parts are
    // switched all the same.
    if (_animator) {
        _animator->SetEnabled(false);
    }
    // The member RagdollData hides the type of the same name here, hence the leading `::`.
    for (::RagdollData& part : RagdollData) {
        part.EnableRagdoll();
    }
}

void RagdollHandler::DisableRagdoll() {
    for (::RagdollData& part : RagdollData) {
        part.DisableRagdoll();
    }
}

void RagdollHandler::ApplyForceToAllBodyParts(float amount, Vector3 dir) {
    for (::RagdollData& part : RagdollData) {
        if (part.Rigidbody) {
            part.Rigidbody->AddForce(dir * amount, ForceMode::VelocityChange);
        }
    }
}

void RagdollHandler::PrepareRagdollData() {
    RagdollData.clear();
    std::vector<SceneObject*> parts;
    CollectActive(GetSceneObject(), parts);
    for (SceneObject* part : parts) {
        Collider* collider = part->GetComponent<Collider>();
        // A CharacterController is itself a Collider, so the lookup can return it; it must not
        // become a body part.
        if (collider == nullptr || dynamic_cast<CharacterController*>(collider) != nullptr) {
            continue;
        }
        RagdollData.emplace_back(collider, part->GetComponent<Rigidbody>(),
                                 part->GetComponent<CharacterJoint>());
    }
}

void RagdollHandler::CopyFromOtherRagdollHandler(RagdollHandler& handler) {
    std::vector<SceneObject*> parts;
    CollectActive(GetSceneObject(), parts);
    for (::RagdollData& record : handler.RagdollData) {
        // Checking every record here is what lets the last loop dereference the source colliders.
        if (!record.Collider) {
            throw SetupError(handler.GetSceneObject().Path() + ": a RagdollData record has no Collider");
        }
        const std::string& name = record.Collider->GetSceneObject().Name();
        // With duplicate names the first object in depth-first order wins.
        auto found =
            std::ranges::find_if(parts, [&](const SceneObject* part) { return part->Name() == name; });
        if (found == parts.end()) {
            throw SetupError(GetSceneObject().Path() + ": no object named \"" + name +
                             "\" to copy the ragdoll part of " + handler.GetSceneObject().Path() + " onto");
        }
        // A collider already present is kept, whatever its kind.
        if ((*found)->GetComponent<Collider>() == nullptr) {
            const TypeInfo* kind = TypeRegistry::Global().Of(*record.Collider);
            ENGINE_ASSERT(kind != nullptr && kind->makeComponent,
                          "collider kinds are registered and concrete");
            (*found)->Attach(kind->makeComponent());
        }
    }
    // Colliders attached above get their records only through this rebuild.
    PrepareRagdollData();
    for (std::size_t i = 0; i < RagdollData.size(); ++i) {
        if (i >= handler.RagdollData.size()) {
            throw SetupError(GetSceneObject().Path() + ": has " + std::to_string(RagdollData.size()) +
                             " ragdoll parts, more than the " + std::to_string(handler.RagdollData.size()) +
                             " of " + handler.GetSceneObject().Path());
        }
        RagdollData[i].CopyColliderValuesFrom(*handler.RagdollData[i].Collider);
    }
}
