/*
 * Moves one shared particle system to each qualifying contact and emits a burst there.
 */
#include "game/gameplay/Splash.h"
#include "engine/core/TypeBuilder.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"

void Splash::Describe(engine::TypeBuilder<Splash>& type) {
    type.Field("effect", &Splash::effect);
    type.Field("count", &Splash::count).Range(0.0, 200.0);
}

void Splash::OnCollisionEnter(const engine::Collision& collision) {
    engine::ParticleSystem* drops = effect.Get();
    // The first contact is read below, so an empty list must stop here, as must a collision
    // without a rigidbody.
    if (drops == nullptr || collision.rigidbody == nullptr || collision.contacts.empty()) {
        return;
    }
    drops->GetTransform().SetPosition(collision.contacts.front().point);
    drops->Emit(count);
}
