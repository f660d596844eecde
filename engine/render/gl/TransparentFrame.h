#pragma once

#include "engine/render/gl/FrameImage.h"

namespace engine::gl {

// Recovers a frame with a transparent background from two renders of it,
// one over black and one over white. A pixel of colour c and coverage a
// reads a*c over black and a*c + (1 - a) over white, so the difference of
// the two is 1 - a and the colour is the black render divided by a. Both
// images must have the same size.
FrameImage CombineOverBlackAndWhite(const FrameImage& overBlack, const FrameImage& overWhite);

} // namespace engine::gl
