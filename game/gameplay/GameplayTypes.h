#pragma once

// Registers the gameplay components (ragdolls, force fields) and the engine
// modules they stand on.
void RegisterGameplayTypes();
