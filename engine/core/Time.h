#pragma once

namespace engine {

// Game time of one world. Game time is real time multiplied by the time
// scale. A scale of 0 freezes game time: waits for seconds, delayed calls,
// fixed steps and tweens stand still, while frames still happen, so the
// per-frame hooks (Update, LateUpdate) and routines waiting for the next
// frame still run, with a DeltaTime of 0.
class Time {
public:
    // Seconds of game time since the world began, at the start of this frame.
    double Now() const { return now; }
    // Seconds of game time this frame covers (the fixed step inside fixed updates).
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    // Real seconds this frame covers, whatever the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds > 0.0f ? seconds : fixedDeltaTime; }
    float TimeScale() const { return timeScale; }
    // Negative scales are taken as 0.
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    // The number of frames begun so far.
    long FrameCount() const { return frameCount; }
    // Frames never cover more game time than this (a long stall does not
    // make physics run hundreds of steps at once).
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class World;
    double now = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double fixedAccumulator = 0.0;
    long frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
