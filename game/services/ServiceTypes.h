#pragma once

// Registers the haptics and analytics components (and the SDK stand-ins'
// components they use), and subscribes the game-analytics SDK to the game's
// impression source. Safe to call repeatedly.
void RegisterServiceTypes();
