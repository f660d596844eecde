#pragma once

#include <string>
#include <vector>

namespace engine {

// A phone's single vibration motor, as a browser offers it: on or off, no strength.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    // Alternating on and off times in milliseconds, starting with on; replaces a vibration still running.
    virtual void Vibrate(const std::vector<int>& onOffMilliseconds) = 0;
    virtual std::string Name() const = 0;
};

} // namespace engine
