/*
 * Works pixel by pixel on the RGBA bytes of the two renders: the brightness gained over white
 * gives the alpha, and dividing the black render by it gives the colour.
 */
#include "engine/render/gl/TransparentFrame.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

FrameImage CombineOverBlackAndWhite(const FrameImage& overBlack, const FrameImage& overWhite) {
    ENGINE_ASSERT(overBlack.width == overWhite.width && overBlack.height == overWhite.height,
                  "both renders of a recorded frame have the window's size");
    FrameImage combined{overBlack.width, overBlack.height, std::vector<std::uint8_t>(overBlack.rgba.size())};
    for (std::size_t i = 0; i + 3 < overBlack.rgba.size(); i += 4) {
        // The mean over the channels evens out rounding in any one of them.
        float difference = 0.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            difference +=
                static_cast<float>(overWhite.rgba[i + c]) - static_cast<float>(overBlack.rgba[i + c]);
        }
        // Black 51 and white 153 in all three channels differ by 306 in sum, so alpha is 1 -
        // 306/765 = 0.6. The clamp catches pixels that came out darker over white.
        const float alpha = std::clamp(1.0f - difference / (3.0f * 255.0f), 0.0f, 1.0f);
        for (std::size_t c = 0; c < 3; ++c) {
            // With that alpha the colour is 51 / 0.6 = 85. A fully transparent pixel has no colour
            // to recover and becomes black instead of dividing by zero.
            const float colour = alpha > 0.0f ? static_cast<float>(overBlack.rgba[i + c]) / alpha : 0.0f;
            combined.rgba[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour, 0.0f, 255.0f)));
        }
        combined.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
    return combined;
}

} // namespace engine::gl
