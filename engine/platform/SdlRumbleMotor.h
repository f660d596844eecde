#pragma once

#include "engine/haptics/RumbleMotor.h"

#include <memory>

struct _SDL_GameController;

namespace engine {

// The rumble motors of one SDL game controller, which it opens and closes.
class SdlRumbleMotor final : public RumbleMotor {
public:
    // Takes ownership of an open controller.
    explicit SdlRumbleMotor(_SDL_GameController* controller);
    ~SdlRumbleMotor() override;
    // The first connected gamepad that can rumble, or null when there is none
    // (or SDL's game-controller subsystem cannot start).
    static std::unique_ptr<SdlRumbleMotor> OpenFirstWithRumble();
    SdlRumbleMotor(const SdlRumbleMotor&) = delete;
    SdlRumbleMotor& operator=(const SdlRumbleMotor&) = delete;

    void Rumble(float lowFrequency, float highFrequency, std::uint32_t durationMilliseconds) override;
    std::string Name() const override;

private:
    _SDL_GameController* controller;
};

} // namespace engine
