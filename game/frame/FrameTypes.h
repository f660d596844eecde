#pragma once

// Registers boot, the controller hub and the controller base.
void RegisterFrameTypes();
