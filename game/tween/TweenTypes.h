#pragma once

// Registers the tween presets, the sequence preset and the tweener.
void RegisterTweenPresetTypes();
