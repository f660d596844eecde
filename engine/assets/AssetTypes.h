#pragma once

namespace engine {

// Registers the reflected classes of the engine core and the assets module
// (Template among them). Safe to call repeatedly.
void RegisterAssetTypes();

} // namespace engine
