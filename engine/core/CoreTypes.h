#pragma once

namespace engine {

// Registers the engine core's own reflected classes (Component, Behaviour,
// Transform) so designer fields may refer to them. Safe to call repeatedly.
void RegisterCoreTypes();

} // namespace engine
