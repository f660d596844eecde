/*
 * Chooses the live virtual camera by priority and shakes the second one through its noise gains.
 * Start must find the noise component before the shake methods can use it. ShowStart puts the
 * optional start view on top, and Update switches it off once the shared UImanager::gameStart flag
 * is set.
 */
#include "game/gameplay/CameraController.h"
#include "engine/core/TypeBuilder.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/cameras/VirtualCameraNoise.h"
#include "game/gameplay/SetupChecks.h"
#include "game/ui/UImanager.h"

using namespace engine;
using SetupChecks::Require;

namespace {
// Priorities of the live and the waiting view; always set as this pair.
constexpr int LivePriority = 11;
constexpr int WaitingPriority = 10;
// Above the pair, so the start view is live whichever of the two is.
constexpr int StartPriority = 12;
} // namespace

void CameraController::Describe(TypeBuilder<CameraController>& type) {
    type.Field("ShakeAmplitude", &CameraController::ShakeAmplitude).Range(0.0, 5.0);
    type.Field("ShakeFrequency", &CameraController::ShakeFrequency).Range(0.0, 5.0);
    type.Field("gameCam1", &CameraController::gameCam1);
    type.Field("gameCam2", &CameraController::gameCam2);
    type.Field("startCam", &CameraController::startCam);
    type.Method("ZoomIn", &CameraController::ZoomIn);
    type.Method("ZoomOut", &CameraController::ZoomOut);
    type.Method("ShakeStart", &CameraController::ShakeStart);
    type.Method("ShakeStop", &CameraController::ShakeStop);
}

void CameraController::Start() {
    // A camera without a noise component is not reported here but at the first shake call.
    virtualCameraNoise = Require(gameCam2, *this, "gameCam2").GetComponent<VirtualCameraNoise>();
}

// Both priorities are written on every call, so repeating a zoom changes nothing.
void CameraController::ZoomIn() {
    Require(gameCam1, *this, "gameCam1").SetPriority(LivePriority);
    Require(gameCam2, *this, "gameCam2").SetPriority(WaitingPriority);
}

void CameraController::ZoomOut() {
    Require(gameCam1, *this, "gameCam1").SetPriority(WaitingPriority);
    Require(gameCam2, *this, "gameCam2").SetPriority(LivePriority);
}

void CameraController::ShakeStart() {
    VirtualCameraNoise& noise = Require(virtualCameraNoise, *this, "the noise component of gameCam2");
    // The gains are copied, so a new ShakeAmplitude or ShakeFrequency shows only from the next
    // ShakeStart.
    noise.amplitudeGain = ShakeAmplitude;
    noise.frequencyGain = ShakeFrequency;
}

void CameraController::ShakeStop() {
    VirtualCameraNoise& noise = Require(virtualCameraNoise, *this, "the noise component of gameCam2");
    noise.amplitudeGain = 0.0f;
    noise.frequencyGain = 0.0f;
}

void CameraController::ShowStart(Transform& player, const std::vector<Transform*>& pack) {
    VirtualCamera* start = startCam.Get();
    if (start == nullptr) {
        return;
    }
    // The targets are set before the camera is enabled, so it does not go live on those of an
    // earlier level.
    start->SetFollow(&player);
    start->SetFramingTargets(pack);
    start->SetPriority(StartPriority);
    start->SetEnabled(true);
}

void CameraController::Update() {
    if (VirtualCamera* start = startCam.Get(); start != nullptr && start->Enabled() && UImanager::gameStart) {
        // Disabling leaves the 11/10 pair untouched, so whichever game camera holds 11 takes over.
        start->SetEnabled(false);
    }
}
