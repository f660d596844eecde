#pragma once

// Registers the panel base and its companions.
void RegisterPanelTypes();
