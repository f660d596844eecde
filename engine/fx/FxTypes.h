#pragma once

namespace engine {

// Registers the reflected classes of the effects module (and, first, those
// of the render data it builds on). Safe to call repeatedly.
void RegisterFxTypes();

} // namespace engine
