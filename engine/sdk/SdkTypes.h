#pragma once

namespace engine::sdk {

// Registers the SDK stand-ins' components so scenes and templates can carry them.
void RegisterSdkTypes();

} // namespace engine::sdk
