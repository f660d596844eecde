#pragma once

namespace lodestone {

// How long a run plays: a number of frames, seconds of play (the frames' time
// steps added up, so frames played against the clock count as long as they
// took), or until something else ends it.
class RunLimit {
public:
    static RunLimit Frames(long frames) { return RunLimit(frames, -1.0); }
    static RunLimit Seconds(double seconds) { return RunLimit(-1, seconds); }
    static RunLimit Endless() { return RunLimit(-1, -1.0); }

    bool IsEndless() const { return frames < 0 && seconds < 0.0; }
    // Whether the run has played its share. A time limit ends the run at the
    // frame that brings the time played nearest to it, so a run of fixed
    // steps plays the limit divided by the step, rounded, and at least one frame.
    bool Reached() const {
        if (frames >= 0) {
            return played >= frames;
        }
        return seconds >= 0.0 && played > 0 && secondsPlayed + lastStep / 2.0 >= seconds;
    }
    // A frame of `step` seconds was played.
    void Played(float step) {
        ++played;
        secondsPlayed += step;
        lastStep = step;
    }

private:
    RunLimit(long frames, double seconds) : frames(frames), seconds(seconds) {}

    long frames;
    double seconds;
    long played = 0;
    double secondsPlayed = 0.0;
    double lastStep = 0.0;
};

} // namespace lodestone
