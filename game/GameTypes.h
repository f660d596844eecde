#pragma once

// Registers every reflected class of the engine modules and the game, so
// that assets can name them. Safe to call repeatedly.
void RegisterGameTypes();
