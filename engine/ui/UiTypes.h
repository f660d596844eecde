#pragma once

namespace engine {

// Registers the reflected classes of the interface layer (and, first, those
// of the core and assets modules they build on). Safe to call repeatedly.
void RegisterUiTypes();

} // namespace engine
