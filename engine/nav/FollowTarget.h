#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <vector>

namespace engine {

// Walks the agent on its object towards `target` every frame; with no
// target, walks it round `waypoints` in turn. A small example of driving
// agents, used by the navigation sandbox.
class FollowTarget : public Behaviour {
public:
    using Reflected = ReflectedClass<FollowTarget, Behaviour>;
    static void Describe(TypeBuilder<FollowTarget>& type);
    void Update() override;

    Ref<Transform> target;
    std::vector<Ref<Transform>> waypoints;

private:
    std::size_t nextWaypoint = 0;
};

} // namespace engine
