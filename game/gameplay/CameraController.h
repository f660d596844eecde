#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {
class VirtualCamera;
class VirtualCameraNoise;
} // namespace engine

// Owns the game view's two virtual cameras: the normal view (gameCam1) and
// the wider view while the magnet holds something (gameCam2), switched by
// the priority pair 11/10; only the wider view shakes.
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

    // Noise gains while shaking (designer range 0 to 5).
    float ShakeAmplitude = 1.0f;
    float ShakeFrequency = 1.0f;
    engine::Ref<engine::VirtualCamera> gameCam1;
    engine::Ref<engine::VirtualCamera> gameCam2;
    // Not a designer setting: looked up on gameCam2 before the first frame.
    engine::Ref<engine::VirtualCameraNoise> virtualCameraNoise;
};
