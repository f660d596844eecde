/*
 * Gathers the direct children that have a rigidbody, averages their positions, then gives each a
 * velocity away from that average. Sides alternate over the gathered pieces, so children without a
 * body don't upset the alternation.
 */
#include "game/gameplay/ShardBurst.h"
#include "engine/core/TypeBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

void ShardBurst::Describe(engine::TypeBuilder<ShardBurst>& type) {
    type.Field("speed", &ShardBurst::speed).minimum = 0.0;
    type.Field("lift", &ShardBurst::lift);
}

void ShardBurst::OnEnable() {
    std::vector<engine::Rigidbody*> pieces;
    for (engine::Transform* child : GetTransform().Children()) {
        if (auto* body = child->GetSceneObject().GetComponent<engine::Rigidbody>()) {
            pieces.push_back(body);
        }
    }
    // Without pieces the average below would divide by zero.
    if (pieces.empty()) {
        return;
    }
    engine::Vector3 middle{0.0f};
    for (const engine::Rigidbody* body : pieces) {
        middle += body->GetTransform().Position();
    }
    middle /= static_cast<float>(pieces.size());
    const engine::Vector3 across = GetTransform().Forward();
    float side = 1.0f;
    for (engine::Rigidbody* body : pieces) {
        engine::Vector3 out = body->GetTransform().Position() - middle;
        out.y = 0.0f;
        // With forward along z, a piece 0.5 to the right on side +1 gets (0.5, 0, 1), so speed 3
        // and lift 2 give about (1.34, 2, 2.68).
        out += across * side;
        const float length = glm::length(out);
        // The offset can cancel the sideways push, leaving no direction to normalise.
        const engine::Vector3 direction = length > 1e-4f ? out / length : across * side;
        body->SetVelocity(direction * speed + engine::Vector3{0.0f, lift, 0.0f});
        body->SetAngularVelocity(engine::Vector3{side * 4.0f, 2.0f, -side * 3.0f});
        side = -side;
    }
}
