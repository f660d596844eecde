#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How much the renderer spends on the sun's shadows: the side of the shadow
// map in texels and how many depth taps per axis soften each shadow edge.
enum class GraphicsQuality { Low, Medium, High };

struct ShadowQuality {
    int side = 2048;
    int tapsPerAxis = 3;
    friend bool operator==(const ShadowQuality&, const ShadowQuality&) = default;
};

ShadowQuality ShadowsFor(GraphicsQuality quality);
// "low", "medium", "high": the names the preference stores.
std::string_view NameOf(GraphicsQuality quality);
std::optional<GraphicsQuality> GraphicsQualityNamed(std::string_view name);

// What a device can afford when the player has not chosen: a software
// rasteriser the least, a phone's or tablet's GPU (a touch screen, or a
// mobile GPU's name) the middle, anything else the most.
GraphicsQuality DeviceGraphicsQuality(std::string_view rendererName, bool touchScreen);

// The quality the game draws at, kept in the preference "graphicsQuality".
// Open reads the player's choice, or takes `deviceDefault` when there is
// none or it names no quality; Set changes it and saves the choice at once.
// The renderer reads Current every frame, so a change shows on the next one.
class GraphicsSettings {
public:
    static constexpr const char* PreferenceKey = "graphicsQuality";
    static void Open(GraphicsQuality deviceDefault);
    static GraphicsQuality Current() { return current; }
    static void Set(GraphicsQuality quality);

private:
    inline static GraphicsQuality current = GraphicsQuality::High;
};

} // namespace engine
