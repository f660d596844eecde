/*
 * Describes the camera module as a value: a name, a pointer to the function that registers the
 * reflected types, and the system it provides; building it registers nothing by itself.
 */
#include "engine/cameras/CameraModule.h"
#include "engine/cameras/CameraSystem.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

void RegisterCameraTypes() {
    // Value types come before the classes that hold them as fields.
    RegisterType<LensSettings>("LensSettings");
    RegisterType<CameraBlend>("CameraBlend");
    RegisterType<NoiseOctave>("NoiseOctave");
    RegisterType<NoiseProfile>("NoiseProfile");
    RegisterType<VirtualCamera>("VirtualCamera");
    RegisterType<VirtualCameraNoise>("VirtualCameraNoise");
    RegisterType<CameraBrain>("CameraBrain");
}

} // namespace

Module CameraModule() {
    return {"cameras", &RegisterCameraTypes, {Provide<CameraSystem>(SystemSlot::CameraBrain)}};
}

} // namespace engine
