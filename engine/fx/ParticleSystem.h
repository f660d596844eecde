#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflected.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleModules.h"

#include <span>
#include <vector>

namespace engine {

template <typename T> class TypeBuilder;

// Stop(): whether the live particles go on until they die or vanish at once.
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect simulated on the CPU in the frame's animation step, by
// game time. Every random value comes from the engine's generator, so a
// seeded run gives the same particles.
//
// States: playing (emitting, after the start delay, until Stop or the end
// of a non-looping cycle), paused (nothing moves) and stopped. A
// non-looping system stays playing until its last particle dies; a stopped
// system keeps simulating the particles it has left. Per emitted particle
// the draws are, in this order: lifetime, speed, size, colour (only those
// given as ranges), then the shape's.
class ParticleSystem : public Behaviour {
public:
    using Reflected = engine::ReflectedClass<ParticleSystem, Behaviour>;
    static void Describe(TypeBuilder<ParticleSystem>& type);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    // Starts (from the beginning of a cycle, keeping live particles) or
    // resumes a paused system; a playing one is left as it is. With
    // `withChildren`, also every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state (within maxParticles).
    void Emit(int count);

    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    bool IsEmitting() const;
    // Emitting or with live particles (this system only).
    bool IsAlive() const { return IsEmitting() || !particles.empty(); }
    // Seconds into the current cycle.
    float Time() const { return cycleTime; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    std::span<const Particle> Particles() const { return particles; }
    // Simulation space to world: the object's matrix for Local, identity for World.
    Matrix4 SimulationToWorld() const;

    // Advances by `seconds` of game time (the world's effects system calls it).
    void Step(float seconds);
    // Whether main.stopAction is due now: this system stopped, it and every
    // active system below it have no particles left. True once per stop.
    bool TakeDueStopAction();

    static constexpr int ReservedParticles = 256;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename Action> void ForSelfAndChildren(bool withChildren, Action action);
    void Restart();
    void UpdateParticles(float seconds);
    void EmitOverInterval(float seconds);
    void FireBursts(float from, float to);
    void EmitOne(const Matrix4& toSimulation, const Quaternion& rotation);

    State state = State::Stopped;
    std::vector<Particle> particles;
    float cycleTime = 0.0f;
    float delayLeft = 0.0f;
    float emitCarry = 0.0f;
    bool emitting = false;
    bool stopActionDue = false;
};

} // namespace engine
