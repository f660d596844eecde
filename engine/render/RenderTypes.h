#pragma once

namespace engine {

// Registers the reflected classes of the render data (and, first, those of
// the modules it builds on). Safe to call repeatedly.
void RegisterRenderTypes();

} // namespace engine
