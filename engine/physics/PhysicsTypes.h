#pragma once

namespace engine {

// Registers the physics components and the physics-settings asset (idempotent).
void RegisterPhysicsTypes();

} // namespace engine
