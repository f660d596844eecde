#pragma once

// Registers the event channels and listeners.
void RegisterEventTypes();
