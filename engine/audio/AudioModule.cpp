/*
 * Registers the Sound and AudioSource types by name and provides AudioSystem in the Audio slot,
 * both through the Module value it returns.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
namespace {

void RegisterAudioTypes() {
    RegisterType<Sound>("Sound");
    RegisterType<AudioSource>("AudioSource");
}

} // namespace

Module AudioModule() {
    return {"audio", &RegisterAudioTypes, {Provide<AudioSystem>(SystemSlot::Audio)}};
}

} // namespace engine
