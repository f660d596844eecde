/*
 * Updates every joined virtual camera, then picks one live camera and passes it to each brain. The
 * lists hold unowned pointers, so an object must leave before it is destroyed. Stamps given on
 * joining settle ties of priority.
 */
#include "engine/cameras/CameraSystem.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T> void Join(std::vector<T*>& items, T& item) {
    if (std::find(items.begin(), items.end(), &item) == items.end()) {
        items.push_back(&item);
    }
}

template <typename T> void Leave(std::vector<T*>& items, T& item) {
    items.erase(std::remove(items.begin(), items.end(), &item), items.end());
}

} // namespace

CameraSystem& CameraSystem::Of(World& world) {
    return world.System<CameraSystem>();
}

std::uint64_t CameraSystem::Add(VirtualCamera& camera) {
    Join(cameras, camera);
    // A camera added again keeps its single entry but gets a newer stamp.
    return ++stamps;
}

void CameraSystem::Remove(VirtualCamera& camera) {
    Leave(cameras, camera);
}

void CameraSystem::Add(CameraBrain& brain) {
    Join(brains, brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
    Leave(brains, brain);
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        // Priorities 10, 20, 20 with stamps 3, 1, 2 choose the third: 20 beats 10, then stamp 2
        // beats 1.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationStamp() > best->ActivationStamp())) {
            best = camera;
        }
    }
    return best;
}

void CameraSystem::AfterLateUpdate(float seconds) {
    if (cameras.empty() && brains.empty()) {
        return;
    }
    // Cameras that are not live move too, so one being blended out does not freeze.
    for (VirtualCamera* camera : cameras) {
        camera->UpdateState(seconds);
    }
    VirtualCamera* live = LiveCamera();
    for (CameraBrain* brain : brains) {
        brain->Place(live, seconds);
    }
}

} // namespace engine
