#pragma once

namespace engine {

// The longest run that stops by itself (--frames, a script's or a recording's
// frames): far beyond any real session, and small enough that frame counts fit.
inline constexpr long MaximumRunFrames = 600'000'000;

// A screen side in pixels: the largest window (8192 points) at two pixels a point.
inline constexpr int MaximumScreenPixels = 16384;

// The time step of a frame that is not played against the clock (headless,
// scripted, bot and unattended runs), in seconds.
inline constexpr float FixedFrameSeconds = 1.0f / 60.0f;

// The longest step a frame played against the clock takes, in seconds: a
// stall (a debugger, a dragged window) is not played as one long frame.
inline constexpr float LongestFrameSeconds = 0.25f;

} // namespace engine
