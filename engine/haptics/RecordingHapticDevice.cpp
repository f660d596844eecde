/*
 * Stamps each play with the current world's time and frame and appends it, so records stay in call
 * order until Clear.
 */
#include "engine/haptics/RecordingHapticDevice.h"

#include "engine/core/World.h"

namespace engine {

void RecordingHapticDevice::Play(HapticKind kind) {
    Played played{kind};
    if (const World* world = World::TryCurrent()) {
        played.gameSeconds = world->GetTime().Now();
        played.frame = world->GetTime().FrameCount();
    }
    plays.push_back(played);
}

} // namespace engine
