#pragma once

namespace engine {

// Registers the animation classes (clips, controllers, Animator) and what
// they build on. Safe to call repeatedly.
void RegisterAnimTypes();

} // namespace engine
