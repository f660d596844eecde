#pragma once

namespace engine {

// Registers the navigation agent, the navigation-static marker and the bake settings asset (idempotent).
void RegisterNavTypes();

} // namespace engine
