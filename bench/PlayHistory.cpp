/*
 * Appends one frame of the running game to the history: Bullet poses and body set-ups, the player,
 * the crowd and the queries. Record is called once after each game frame, and `frames` is the
 * index of the one being written. The per-frame lists grow on every call, while an object's track
 * grows only when the object is in the Bullet world.
 */
#include "bench/PlayHistory.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/gameplay/EnemyPackController.h"
#include "game/gameplay/Magnet.h"
#include "game/gameplay/PlayerController.h"

namespace bench_game {

BodySetup BodySetup::Of(const btRigidBody& body) {
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    const btCollisionShape& shape = *body.getCollisionShape();
    // A compound shape with no children collides with nothing, so it doesn't count as solid.
    const bool solid =
        !shape.isCompound() || static_cast<const btCompoundShape&>(shape).getNumChildShapes() > 0;
    return {body.getCollisionFlags(),
            body.getFlags(),
            body.getInvMass() > 0.0f ? 1.0f / body.getInvMass() : 0.0f,
            body.getLocalInertia(),
            proxy != nullptr ? proxy->m_collisionFilterGroup : 1,
            proxy != nullptr ? proxy->m_collisionFilterMask : -1,
            body.getGravity(),
            body.getLinearFactor(),
            body.getAngularFactor(),
            body.getActivationState(),
            solid};
}

void PlayHistory::Record(engine::World& game) {
    const btCollisionObjectArray& objects =
        engine::PhysicsSystem::Of(game).BulletWorld().getCollisionObjectArray();
    for (int index = 0; index < objects.size(); ++index) {
        const btCollisionObject& object = *objects[index];
        Track& track = tracks[&object];
        // Setting a transform from outside raises Bullet's revision count, but its own simulation
        // step doesn't. A new track starts at -1, so the first sight of an object records its
        // pose.
        const bool written = track.revision != object.getUpdateRevisionInternal();
        track.revision = object.getUpdateRevisionInternal();
        // Pads the frames in which the object was absent: one first seen in frame 5 gets five
        // empty entries, then its pose at index 5.
        track.poses.resize(static_cast<std::size_t>(frames));
        track.poses.push_back(written ? std::optional(object.getWorldTransform()) : std::nullopt);
        if (const btRigidBody* body = btRigidBody::upcast(&object)) {
            const BodySetup setup = BodySetup::Of(*body);
            // Compared with the latest set-up only, so a body that changes and changes back gets
            // three entries.
            if (track.setups.empty() || !(track.setups.back() == setup)) {
                track.setups.push_back(setup);
            }
            // Frames before the body joined point at its first set-up.
            track.setupAt.resize(static_cast<std::size_t>(frames), 0);
            track.setupAt.push_back(static_cast<int>(track.setups.size()) - 1);
        }
    }
    const PlayerController* pilotTarget = game.FindObjectOfType<PlayerController>();
    // Without a player the last position is repeated, or the origin if there was none yet, to keep
    // one entry per frame.
    player.push_back(pilotTarget != nullptr ? pilotTarget->GetTransform().Position()
                                            : (player.empty() ? engine::Vector3(0.0f) : player.back()));
    std::vector<Agent>& standing = crowds.emplace_back();
    dtCrowd& crowd = *engine::NavigationSystem::Of(game).DetourCrowd();
    // The count covers free slots too, so the slot is stored with the agent: with slots 0 and 2
    // active, the second entry has index 2.
    for (int index = 0; index < crowd.getAgentCount(); ++index) {
        const dtCrowdAgent* agent = crowd.getAgent(index);
        if (agent != nullptr && agent->active) {
            standing.push_back({index,
                                {agent->npos[0], agent->npos[1], agent->npos[2]},
                                agent->params,
                                agent->targetState != DT_CROWDAGENT_TARGET_NONE});
        }
    }
    std::vector<PackQuery>& asked = packs.emplace_back();
    for (const EnemyPackController* pack : game.FindObjectsOfType<EnemyPackController>(false)) {
        asked.push_back({pack->GetTransform().Position(), pack->radius, pack->longRadius});
    }
    std::vector<MagnetQuery>& pulling = magnets.emplace_back();
    for (const Magnet* magnet : game.FindObjectsOfType<Magnet>(false)) {
        if (magnet->enable) {
            // The sign carries the direction: a force of 5 is stored as -5 when the magnet repels.
            pulling.push_back({magnet->GetTransform().Position(), magnet->innerRadius, magnet->outerRadius,
                               magnet->attract ? magnet->magnetForce : -magnet->magnetForce});
        }
    }
    // Raised last, since the padding above needs the current frame's index.
    ++frames;
}

} // namespace bench_game
