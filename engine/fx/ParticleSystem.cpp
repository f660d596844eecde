/*
 * Simulates one particle system on the CPU, from emission to each particle's death. Step ages and
 * moves the live particles first, then emits for the same interval, so new ones first move in the
 * next step. Play, Stop and Pause change only state and flags, for this system or also those below
 * it; Step acts on them later. A stop, asked for or reached at the end of a non-looping cycle,
 * sets stopActionDue, which TakeDueStopAction hands out once nothing is alive. Particles stay in
 * simulation space, so SimulationToWorld must be applied to place them.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float gravity = 9.81f;
// A cycle never lasts less, so emission always moves on.
constexpr float shortestDuration = 0.001f;

} // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("main", &ParticleSystem::main);
    type.Field("emission", &ParticleSystem::emission);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

template <typename Action> void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Self first, then the systems below in depth-first order.
    GetSceneObject().VisitComponentsInChildren<ParticleSystem>(action, true);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system.state == State::Paused) {
            // Only the state changes, so cycle time, remaining delay and emission carry go on from
            // where the pause left them.
            system.state = State::Playing;
        } else if (system.state == State::Stopped) {
            system.Restart();
        }
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
        // Stopping an already stopped system does not make its stop action due a second time.
        if (system.state != State::Stopped) {
            system.stopActionDue = true;
        }
        system.state = State::Stopped;
        system.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            system.particles.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system.state == State::Playing) {
            system.state = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    const bool inWorld = main.simulationSpace == SimulationSpace::World;
    // World-space particles take the object's transform once, at birth; local ones get the
    // identity here and SimulationToWorld later.
    const Matrix4 toSimulation = inWorld ? GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
    const Quaternion rotation = inWorld ? GetTransform().Rotation() : Math::Identity();
    for (int i = 0; i < count; ++i) {
        EmitOne(toSimulation, rotation);
    }
}

bool ParticleSystem::IsEmitting() const {
    return state == State::Playing && emitting;
}

Matrix4 ParticleSystem::SimulationToWorld() const {
    return main.simulationSpace == SimulationSpace::Local ? GetTransform().LocalToWorldMatrix()
                                                          : Matrix4(1.0f);
}

void ParticleSystem::Restart() {
    state = State::Playing;
    emitting = true;
    cycleTime = 0.0f;
    delayLeft = std::max(0.0f, main.startDelay);
    emitCarry = 0.0f;
    // Playing again before the last particles died cancels the pending stop action.
    stopActionDue = false;
}

void ParticleSystem::Step(float seconds) {
    if (state == State::Paused || seconds <= 0.0f) {
        return;
    }
    // Runs for stopped systems too, so particles left after Stop, or made by Emit, still live out
    // their time.
    UpdateParticles(seconds);
    if (IsEmitting()) {
        EmitOverInterval(seconds);
    }
    // A finished cycle of a non-looping system ends the play once its last particle died.
    if (state == State::Playing && !emitting && particles.empty()) {
        state = State::Stopped;
        stopActionDue = true;
    }
}

void ParticleSystem::UpdateParticles(float seconds) {
    Vector3 pull{0.0f, -gravity * main.gravityModifier, 0.0f};
    if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0.0f) {
        // Gravity points down in the world; turning it by the inverse rotation keeps it so for
        // particles stored in the object's rotated frame.
        pull = glm::inverse(GetTransform().Rotation()) * pull;
    }
    const Vector3 velocityChange = pull * seconds;
    const bool tint = colorOverLifetime.enabled;
    const bool scale = sizeOverLifetime.enabled;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) {
            // Order among particles does not matter; moving the last one in keeps removal constant-time.
            particle = particles.back();
            particles.pop_back();
            // The index stays put because this slot now holds the former last particle, which has
            // not been updated yet.
            continue;
        }
        particle.velocity += velocityChange;
        particle.position += particle.velocity * seconds;
        if (tint || scale) {
            // Runs from 0 at birth towards 1 at death: with 1.5 s left of 2 s, age is 0.25.
            const float age = 1.0f - particle.remainingLifetime / particle.startLifetime;
            if (tint) {
                particle.color = Multiply(particle.startColor, colorOverLifetime.color.Evaluate(age));
            }
            if (scale) {
                particle.size = particle.startSize * sizeOverLifetime.size.Evaluate(age);
            }
        }
        ++i;
    }
}

// Splits the interval at cycle ends so that bursts fire in every cycle touched. With a duration of
// 5 s, a cycle time of 4.9 s and a 0.3 s step, the spans are 0.1 s and then 0.2 s of the next
// cycle. Only time left over after the start delay counts.
void ParticleSystem::EmitOverInterval(float seconds) {
    float left = seconds;
    if (delayLeft > 0.0f) {
        const float waited = std::min(delayLeft, left);
        delayLeft -= waited;
        left -= waited;
    }
    const float duration = std::max(main.duration, shortestDuration);
    while (left > 0.0f && emitting) {
        const float span = std::min(left, duration - cycleTime);
        FireBursts(cycleTime, cycleTime + span);
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // At 10 per second, a 0.25 s span gives 2.5: two are emitted and 0.5 is kept, so the
            // next such span emits three.
            emitCarry += emission.rateOverTime * span;
            const float whole = std::floor(emitCarry);
            emitCarry -= whole;
            Emit(static_cast<int>(whole));
        }
        cycleTime += span;
        left -= span;
        if (cycleTime >= duration) {
            if (main.looping) {
                cycleTime = 0.0f;
            } else {
                cycleTime = duration;
                // Ends the loop and drops the rest of the interval; state stays Playing until Step
                // finds no particles left.
                emitting = false;
            }
        }
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    if (!emission.enabled) {
        return;
    }
    for (const Burst& burst : emission.bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.repeatInterval;
            // The start is included and the end is not, so a burst on the border of two spans
            // fires once. With time 0, three cycles 0.5 s apart and a duration of 1 s, those at 0
            // and 0.5 fire but the one at 1.0 does not.
            if (at >= from && at < to) {
                Emit(burst.count);
            }
        }
    }
}

void ParticleSystem::EmitOne(const Matrix4& toSimulation, const Quaternion& rotation) {
    // A full system returns before drawing, so dropped particles use up no random values.
    if (static_cast<int>(particles.size()) >= main.maxParticles) {
        return;
    }
    // One statement per draw: the order of draws is part of the contract.
    Particle particle;
    // The lower bound keeps the age division in UpdateParticles away from zero.
    particle.startLifetime = std::max(main.startLifetime.Draw(), shortestDuration);
    const float speed = main.startSpeed.Draw();
    particle.startSize = main.startSize.Draw();
    particle.startColor = main.startColor.Draw();
    const ShapeSample sample = ParticleShapes::Sample(shape);
    particle.remainingLifetime = particle.startLifetime;
    particle.position = Vector3(toSimulation * Vector4(sample.position, 1.0f));
    // Only rotated, so the object's scale affects where a particle starts but not its speed.
    particle.velocity = rotation * sample.direction * speed;
    particle.color = colorOverLifetime.enabled
                         ? Multiply(particle.startColor, colorOverLifetime.color.Evaluate(0.0f))
                         : particle.startColor;
    particle.size = sizeOverLifetime.enabled ? particle.startSize * sizeOverLifetime.size.Evaluate(0.0f)
                                             : particle.startSize;
    particles.push_back(particle);
}

bool ParticleSystem::TakeDueStopAction() {
    if (!stopActionDue || IsAlive()) {
        return false;
    }
    if (main.stopAction == StopAction::None) {
        // Uses up this stop, so choosing another action afterwards does not trigger it late.
        stopActionDue = false;
        return false;
    }
    for (const ParticleSystem* below : GetComponentsInChildren<ParticleSystem>(false)) {
        if (below->IsAlive()) {
            // The flag stays set, so a later call asks again once the systems below have finished.
            return false;
        }
    }
    stopActionDue = false;
    return true;
}

void ParticleSystem::OnEnable() {
    FxSystem::Of(GetWorld()).Add(*this);
    // Bursts come from game events in the middle of frames: room for a usual system's particles up front.
    particles.reserve(static_cast<std::size_t>(std::clamp(main.maxParticles, 0, ReservedParticles)));
    if (main.playOnAwake) {
        // Starts this system alone; those below follow their own playOnAwake when enabled.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    FxSystem::Of(GetWorld()).Remove(*this);
    state = State::Stopped;
    emitting = false;
    particles.clear();
}

} // namespace engine
