#include "engine/platform/BrowserVibrator.h"

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(int, BrowserCanVibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// Before the player's first tap the browser ignores the call (and says so in its console).
EM_JS(void, BrowserVibrate, (const int* times, int count), {
    navigator.vibrate(Array.from(HEAP32.subarray(times >> 2, (times >> 2) + count)));
});

class NavigatorVibrator final : public Vibrator {
public:
    void Vibrate(const std::vector<int>& onOffMilliseconds) override {
        BrowserVibrate(onOffMilliseconds.data(), static_cast<int>(onOffMilliseconds.size()));
    }
    std::string Name() const override { return "navigator.vibrate"; }
};

} // namespace

std::unique_ptr<Vibrator> OpenBrowserVibrator() {
    return BrowserCanVibrate() != 0 ? std::make_unique<NavigatorVibrator>() : nullptr;
}

} // namespace engine
