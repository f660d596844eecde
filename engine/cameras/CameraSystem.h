#pragma once

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class VirtualCamera;
class World;

// The virtual cameras and brains of one world (world.System<CameraSystem>()),
// each joining when enabled and leaving when disabled or destroyed. After
// LateUpdate, in the camera-brain slot, it places every enabled virtual
// camera, then lets each brain show the live one.
class CameraSystem : public WorldSystem {
public:
    explicit CameraSystem(World& world) : world(world) {}
    static CameraSystem& Of(World& world);

    // Returns the camera's activation stamp (larger for later enables).
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    // The enabled virtual camera of highest priority, of equals the one
    // enabled last; nullptr when none is enabled.
    VirtualCamera* LiveCamera() const;

    void AfterLateUpdate(float seconds) override;

private:
    World& world;
    std::vector<VirtualCamera*> cameras;
    std::vector<CameraBrain*> brains;
    std::uint64_t stamps = 0;
};

} // namespace engine
