#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
class VirtualCameraNoise;
} // namespace engine

// Owns the game view's two virtual cameras: the normal view (gameCam1) and
// the wider view while the magnet holds something (gameCam2), switched by
// the priority pair 11/10; only the wider view shakes. An optional start
// view (startCam) shows each level's opening, the player with the pack
// nearest to it, above both until the player first steers; the brain then
// blends to the normal view.
class CameraController : public engine::Behaviour {
public:
    using Reflected = engine::ReflectedClass<CameraController, engine::Behaviour>;
    static void Describe(engine::TypeBuilder<CameraController>& type);

    // Finds gameCam2's noise component.
    void Start() override;
    void ZoomIn();
    void ZoomOut();
    void ShakeStart();
    void ShakeStop();
    // Makes startCam live, following `player` and framing `pack` with it (nothing without a startCam).
    void ShowStart(engine::Transform& player, const std::vector<engine::Transform*>& pack);
    // Leaves the start view once play has started.
    void Update() override;

    // Noise gains while shaking (designer range 0 to 5).
    float ShakeAmplitude = 1.0f;
    float ShakeFrequency = 1.0f;
    engine::Ref<engine::VirtualCamera> gameCam1;
    engine::Ref<engine::VirtualCamera> gameCam2;
    engine::Ref<engine::VirtualCamera> startCam;
    // Not a designer setting: looked up on gameCam2 before the first frame.
    engine::Ref<engine::VirtualCameraNoise> virtualCameraNoise;
};
