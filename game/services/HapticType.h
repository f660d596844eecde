#pragma once

#include "engine/haptics/HapticKind.h"

// The kinds of haptic feedback the game asks for: the haptics device's own
// kinds, so they reach it unchanged.
using HapticType = engine::HapticKind;
