#pragma once

namespace engine {

// Registers the reflected classes of the virtual cameras (and, first, those
// of the render data they drive). Safe to call repeatedly.
void RegisterCameraTypes();

} // namespace engine
