/*
 * Maps quality levels to names and shadow settings, guesses a level from the GPU's name, and holds
 * the player's choice. One table serves the lookups in both directions, so the name Set saves is
 * one that Open can read back.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/core/Preferences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct Level {
    GraphicsQuality quality;
    std::string_view name;
    ShadowQuality shadows;
};
// The high level is what the renderer always drew; each step down halves the map and drops a tap per axis.
constexpr std::array<Level, 3> Levels{{{GraphicsQuality::Low, "low", {512, 1}},
                                       {GraphicsQuality::Medium, "medium", {1024, 2}},
                                       {GraphicsQuality::High, "high", {2048, 3}}}};

// The search result is used unchecked, so each GraphicsQuality value needs its row in Levels.
const Level& LevelOf(GraphicsQuality quality) {
    return *std::ranges::find(Levels, quality, &Level::quality);
}

// Only the text is folded to lower case, so the word has to be given in lower case already.
bool Mentions(std::string_view text, std::string_view word) {
    // tolower needs a non-negative value, hence the cast to unsigned char.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string folded(text.size(), ' ');
    std::ranges::transform(text, folded.begin(), lower);
    return folded.find(word) != std::string::npos;
}

} // namespace

ShadowQuality ShadowsFor(GraphicsQuality quality) {
    return LevelOf(quality).shadows;
}

std::string_view NameOf(GraphicsQuality quality) {
    return LevelOf(quality).name;
}

std::optional<GraphicsQuality> GraphicsQualityNamed(std::string_view name) {
    // The match is exact: "high" is found, "High" is not.
    const auto found = std::ranges::find(Levels, name, &Level::name);
    return found == Levels.end() ? std::nullopt : std::optional(found->quality);
}

GraphicsQuality DeviceGraphicsQuality(std::string_view rendererName, bool touchScreen) {
    // Software renderers are looked for first, so one on a touch screen still gets Low.
    for (const std::string_view software : {"swiftshader", "llvmpipe", "softpipe", "software"}) {
        if (Mentions(rendererName, software)) {
            return GraphicsQuality::Low;
        }
    }
    for (const std::string_view mobile : {"mali", "adreno", "powervr", "apple gpu", "videocore"}) {
        if (Mentions(rendererName, mobile)) {
            return GraphicsQuality::Medium;
        }
    }
    return touchScreen ? GraphicsQuality::Medium : GraphicsQuality::High;
}

void GraphicsSettings::Open(GraphicsQuality deviceDefault) {
    current = GraphicsQualityNamed(Preferences::GetString(PreferenceKey)).value_or(deviceDefault);
}

void GraphicsSettings::Set(GraphicsQuality quality) {
    current = quality;
    Preferences::SetString(PreferenceKey, std::string(NameOf(quality)));
}

} // namespace engine
