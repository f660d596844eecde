/*
 * Moves a box towards a target, destroys it on contact with water and polls its body for sleep.
 * Start sets the speed and finds the body that LayerChange polls; until it has run, a movement
 * step has length zero.
 */
#include "game/gameplay/BoxController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GameConsts.h"

using namespace engine;

namespace {
constexpr int RestingLayer = 12;
constexpr float RestCheckSeconds = 0.1f;
} // namespace

void BoxController::Describe(TypeBuilder<BoxController>& type) {
    // Looked up before the first frame; listed so that the inspector shows them.
    type.Field("BoxCollider", &BoxController::BoxCollider);
    type.Field("Rigidbody", &BoxController::Rigidbody);
    type.Method("GoMovePoint", &BoxController::GoMovePoint);
}

void BoxController::Start() {
    moveSpeed = 5.0f;
    BoxCollider = GetComponent<engine::BoxCollider>();
    Rigidbody = GetComponent<engine::Rigidbody>();
}

void BoxController::Update() {
    // Arrival does not clear move, so the box follows again if its target moves away.
    if (move && moveTarget && !Math::Approximately(GetTransform().Position(), moveTarget->Position())) {
        GoMovePoint();
    }
}

void BoxController::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject != nullptr && collision.gameObject->CompareTag(GameConsts::Tags::Water)) {
        GetWorld().Destroy(GetSceneObject());
    }
}

Routine BoxController::LayerChange() {
    while (true) {
        co_await WaitForSeconds{RestCheckSeconds};
        // Without a body the loop keeps polling and this routine leaves the layer alone.
        if (Rigidbody && Rigidbody->IsSleeping()) {
            GetSceneObject().SetLayer(RestingLayer);
            StopRoutine("LayerChange");
            co_return;
        }
    }
}

void BoxController::GoMovePoint() {
    // Describe also lists this method by name, so it can run without Update's own test of the
    // target.
    if (!moveTarget) {
        return;
    }
    Transform& transform = GetTransform();
    // A 0.02 s frame gives a step of 0.1 m.
    const float step = moveSpeed * GetWorld().GetTime().DeltaTime();
    transform.SetPosition(Math::MoveTowards(transform.Position(), moveTarget->Position(), step));
}
