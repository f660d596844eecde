/*
 * Registers the camera types for reflection, render types first.
 */
#include "engine/cameras/CameraTypes.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderTypes.h"

namespace engine {

void RegisterCameraTypes() {
    RegisterRenderTypes();
    // Structs precede the classes that hold them as fields: LensSettings before VirtualCamera,
    // NoiseOctave before NoiseProfile, CameraBlend before CameraBrain.
    RegisterType<LensSettings>("LensSettings");
    RegisterType<CameraBlend>("CameraBlend");
    RegisterType<NoiseOctave>("NoiseOctave");
    RegisterType<NoiseProfile>("NoiseProfile");
    RegisterType<VirtualCamera>("VirtualCamera");
    RegisterType<VirtualCameraNoise>("VirtualCameraNoise");
    RegisterType<CameraBrain>("CameraBrain");
}

} // namespace engine
