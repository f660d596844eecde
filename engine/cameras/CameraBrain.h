#pragma once

#include "engine/cameras/CameraBlend.h"
#include "engine/cameras/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflected.h"

namespace engine {

template <typename T> class TypeBuilder;
class Camera;
class VirtualCamera;

// Drives the real camera on its object from the virtual cameras, after
// LateUpdate each frame: it shows the live virtual camera (see
// VirtualCamera) and, when another one becomes live, blends from what it
// showed to the new one with `defaultBlend` (a cut when its time is 0). A
// change of live camera in the middle of a blend blends on from the pose
// shown at that moment. It writes its object's position and rotation and
// the Camera's field of view and clip planes.
class CameraBrain : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<CameraBrain, Behaviour>;
    static void Describe(TypeBuilder<CameraBrain>& type);

    CameraBlend defaultBlend;

    // The live virtual camera, or nullptr when none is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }

    // Chooses, blends and applies for a frame of `seconds` (the camera system
    // calls it once the virtual cameras are placed).
    void Place(VirtualCamera* chosen, float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Ref<VirtualCamera> live;
    // The blend's outgoing side: a camera still moving, or, when it is gone
    // or a blend was cut short, the frozen pose `from`.
    Ref<VirtualCamera> outgoing;
    CameraState from;
    CameraState output;
    float blendElapsed = 0.0f;
    bool blending = false;
};

} // namespace engine
