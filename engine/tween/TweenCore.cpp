/*
 * Moves one tween through its delay and loops and fires its callbacks on the way. Top-level
 * updates reach Goto through AdvanceFully and sequences through GotoLocal, while Complete jumps to
 * the end by itself. Goto begins the tween on first use, clamps the time, has Apply set the value,
 * then fires update and complete. Callbacks may kill the tween, so killed is tested before going
 * on.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/FreeLists.h"

namespace engine {

void* TweenCore::operator new(std::size_t bytes) {
    return FreeLists::Allocate(bytes);
}

void TweenCore::operator delete(void* memory, std::size_t bytes) noexcept {
    FreeLists::Free(memory, bytes);
}

void TweenCore::AdvanceFully(float seconds) {
    if (started) {
        Goto(position + seconds, true);
        return;
    }
    // With 0.01 s of delay left, a 0.016 s update starts the tween 0.006 s in.
    position += seconds;
    if (position < 0.0) {
        return;
    }
    // The part of the frame after the delay already counts.
    const double step = position;
    position = 0.0;
    Goto(step, true);
}

void TweenCore::GotoLocal(double time, bool fire) {
    const double at = time - delay;
    // Inside the delay only a tween already past its start has work left: it goes back to 0.
    if (at < 0.0 && (!started || position <= 0.0)) {
        return;
    }
    Goto(at < 0.0 ? 0.0 : at, fire);
}

void TweenCore::Goto(double to, bool fire) {
    if (!started) {
        Begin();
        if (fire) {
            Fire(&Extras::onStart);
            if (killed) {
                return;
            }
        }
    } else if (continuing) {
        continuing = false;
        ReadStartAgain();
    }
    const double full = FullDuration();
    to = to < 0.0 ? 0.0 : (to > full ? full : to);
    const double from = position;
    position = to;
    Apply(from, to, fire);
    if (killed) {
        return;
    }
    if (fire) {
        Fire(&Extras::onUpdate);
        if (killed) {
            return;
        }
    }
    // Once per pass: an enclosing sequence that sweeps back and forth over
    // the end (an overshooting ease) lets it complete again only in its next pass.
    if (loops >= 0 && to >= full && !completed) {
        completed = true;
        if (fire) {
            Fire(&Extras::onComplete);
        }
    }
}

void TweenCore::Begin() {
    started = true;
    // A delay cut short by Complete leaves the position negative.
    position = position < 0.0 ? 0.0 : position;
    inverseDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
    Startup();
    RefreshRunner();
}

void TweenCore::Rewind() {
    if (!started) {
        return;
    }
    const double from = position;
    position = 0.0;
    completed = false;
    Apply(from, 0.0, false);
}

bool TweenCore::Complete(bool fireInner) {
    if (loops < 0 || completing || killed) {
        return false;
    }
    // Makes a second Complete called from one of the callbacks below return false.
    completing = true;
    if (!started) {
        Begin();
        Fire(&Extras::onStart);
    }
    if (!killed) {
        const double full = FullDuration();
        const double from = position;
        position = full;
        Apply(from, full, fireInner);
    }
    if (!killed) {
        Fire(&Extras::onUpdate);
    }
    if (!killed && !completed) {
        completed = true;
        Fire(&Extras::onComplete);
    }
    completing = false;
    return true;
}

} // namespace engine
