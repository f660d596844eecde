#pragma once

// Registers the gameplay components (player and camera, magnet area,
// enemies and packs, props, ragdolls, force fields).
void RegisterGameplayTypes();
