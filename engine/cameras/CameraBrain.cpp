#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// A blend ends once this close to its time, so a whole number of frames
// summing to the time in float ends it in that frame.
constexpr float blendTolerance = 1e-5f;

} // namespace

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    type.Field("defaultBlend", &CameraBrain::defaultBlend);
}

void CameraBrain::Place(VirtualCamera* chosen, float seconds) {
    VirtualCamera* previous = live.Get();
    if (chosen != previous) {
        // The first camera, or a cut, shows the new one at once.
        if (previous == nullptr || chosen == nullptr || defaultBlend.IsCut()) {
            blending = false;
        } else {
            // Mid-blend, the pose shown now is the start of the new blend.
            from = blending ? output : previous->State();
            outgoing = blending ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            blending = true;
            blendElapsed = 0.0f;
        }
        live = chosen;
    } else if (blending) {
        blendElapsed += seconds;
        if (blendElapsed >= defaultBlend.time - blendTolerance) {
            blending = false;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    if (blending) {
        if (VirtualCamera* moving = outgoing.Get()) {
            from = moving->State();
        }
        output = CameraState::Lerp(from, chosen->State(), defaultBlend.Weight(blendElapsed));
    } else {
        output = chosen->State();
    }
    Apply();
}

void CameraBrain::Apply() {
    Transform& transform = GetTransform();
    transform.SetPosition(output.position);
    transform.SetRotation(output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = output.lens.fieldOfView;
        camera->nearClipPlane = output.lens.nearClipPlane;
        camera->farClipPlane = output.lens.farClipPlane;
    }
}

void CameraBrain::OnEnable() {
    CameraSystem::Of(GetWorld()).Add(*this);
}

void CameraBrain::OnDisable() {
    CameraSystem::Of(GetWorld()).Remove(*this);
}

} // namespace engine
