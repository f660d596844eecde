#pragma once

#include "engine/assets/ResponseList.h"

// The response list a GameEventListener runs: calls without arguments.
class GameEventResponse : public engine::ResponseList {};
