#pragma once

// Registers the haptics and analytics components and subscribes the
// game-analytics SDK to the game's impression source.
void RegisterServiceTypes();
