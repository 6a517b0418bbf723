/*
 * Simulates particle effects: each frame's scaled time goes to a step that ages and moves live
 * particles, emits new ones from the rate and bursts, then checks whether the system has finished.
 * The playback controls act on a family of systems by changing the state, the emitting flag and
 * the particle list the step works from. Playing with the flag off is the draining phase, which
 * ends once the list is empty. A fresh run must go through the restart, which reseeds the
 * generator and resets the clock, delay, emission debt and burst counters.
 */
#include "platform/engine/rendering/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"

namespace pev::engine {

namespace {

// Automatic seeds come from a generator of their own, so playing effects never moves the
// game's shared random sequence (replays stay exact).
RandomGenerator& AutoSeeds() {
    static RandomGenerator g;
    return g;
}

Vector3 Direction(const ParticleShapeModule& shape, RandomGenerator& rng) {
    if (!shape.enabled) return Vector3::up();
    // Drawn for every enabled shape, even the cone, which ignores it. Removing the draw for cones
    // would shift the random sequence and change every seeded cone effect.
    RandomPoint3 p = rng.InsideUnitSphere();
    Vector3 d = Vector3(p.x, p.y, p.z).normalized();
    if (d == Vector3::zero()) d = Vector3::up();
    switch (shape.shapeType) {
        case ParticleShapeModule::Shape::Sphere:
            return d;
        case ParticleShapeModule::Shape::Hemisphere:
            return {d.x, std::fabs(d.y), d.z};
        case ParticleShapeModule::Shape::Cone: {
            // A direction within `angle` degrees of up, uniform over the cap.
            const float cosMax = std::cos(std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad);
            // c is the cosine of the tilt from up. Spreading it evenly between cosMax and 1 covers
            // the cap evenly by area: at 60 degrees c runs from 0.5 to 1, and at 0 degrees it is
            // 1, straight up.
            const float c = 1.0f - rng.Range(0.0f, 1.0f) * (1.0f - cosMax);
            const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
            const float phi = rng.Range(0.0f, 2.0f * Mathf::PI);
            return {s * std::cos(phi), c, s * std::sin(phi)};
        }
    }
    return d;
}

}  // namespace

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    if (state_ != State::Stopped) {
        Debug::LogError(
            fmt::format("Particle system '{}': the random seed can only be set while it is stopped",
                        name()),
            this);
        return;
    }
    seed_ = seed;
}

// The search may not return this system, so it is put in front when absent; a call thus always
// reaches the object it was made on.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>(false);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

// Leaves live particles, the state and the emitting flag to the caller. The seed is applied before
// the start delay is drawn, so a fixed seed repeats the delay as well.
void ParticleSystem::Restart() {
    if (autoSeed_) seed_ = static_cast<std::uint32_t>(AutoSeeds().Next());
    rng_.Reseed(seed_);
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Step reads these counters by burst index, so there must be one for each burst.
    burstCyclesDone_.assign(emission_.bursts.size(), 0);
    delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(rng_));
}

// A paused system resumes where it was, still draining if it was draining. One that is playing and
// emitting is left alone. A stopped or draining one restarts, and particles still alive carry on
// beside the new ones.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    Restart();
    state_ = State::Playing;
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A stopped system can still hold particles from Emit, so clearing applies here too.
        // Skipping the rest keeps its stop action from running again.
        if (p->state_ == State::Stopped) {
            if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
            continue;
        }
        // Has to be false before FinishIfDone, which returns early while the system emits.
        p->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
        // A paused system that is told to stop stops whatever it still holds.
        if (p->state_ == State::Paused) p->state_ = State::Playing;
        p->FinishIfDone();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->particles_.clear();
        // Ends only a system that was draining; one that still emits plays on with an empty list.
        if (p->state_ == State::Playing) p->FinishIfDone();
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->particles_.clear();
            p->Restart();
            p->emitting_ = true;
        } else if (p->state_ == State::Stopped) {
            p->Restart();
            p->emitting_ = true;
        }
        // Step does nothing unless the state is Playing, so it is set for the loop and turned to
        // Paused afterwards. A system that finishes inside the loop stays stopped. simulationSpeed
        // plays no part here, as only Update applies it.
        p->state_ = State::Playing;
        // Fixed steps, so a long simulation emits and ages like the same time played.
        constexpr float kStep = 1.0f / 60.0f;
        float left = std::max(0.0f, t);
        while (left > 0.0f && p->state_ == State::Playing) {
            const float dt = std::min(kStep, left);
            p->Step(dt);
            left -= dt;
        }
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    }
}

void ParticleSystem::EmitOne() {
    // At the cap nothing is drawn from the generator, so changing maxParticles can alter the later
    // particles of a seeded effect.
    if (static_cast<int>(particles_.size()) >= std::max(0, main_.maxParticles)) return;
    Particle p;
    // The draws run in a fixed order: direction, radius, speed, lifetime, size. Reordering them
    // changes what a given seed produces.
    const Vector3 dir = Direction(shape_, rng_);
    const float radius =
        shape_.enabled ? std::max(0.0f, shape_.radius) * rng_.Range(0.0f, 1.0f) : 0.0f;
    // Position and velocity are turned into world space once, at birth, so particles do not follow
    // the object when it moves later.
    p.position = transform()->position() + transform()->rotation() * (dir * radius);
    p.velocity = transform()->rotation() * (dir * main_.startSpeed.Evaluate(rng_));
    p.startLifetime = std::max(0.0f, main_.startLifetime.Evaluate(rng_));
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize.Evaluate(rng_);
    p.startColor = main_.startColor;
    // A particle that would die at once is not worth keeping.
    if (p.startLifetime > 0.0f) particles_.push_back(p);
}

// A stopped system has no run that seeded the generator, so it is seeded here; with a fixed seed,
// repeated calls while stopped draw the same sequence. During a run the sequence simply continues.
void ParticleSystem::Emit(int count) {
    if (state_ == State::Stopped)
        rng_.Reseed(autoSeed_ ? static_cast<std::uint32_t>(AutoSeeds().Next()) : seed_);
    for (int i = 0; i < count; ++i) EmitOne();
}

// Moves the old particles before emitting, so a new one keeps its start position and full lifetime
// until the next step.
void ParticleSystem::Step(float dt) {
    if (state_ != State::Playing || dt <= 0.0f) return;
    constexpr float kGravity = -9.81f;
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position: from rest with a modifier of 1 and dt 0.1, the speed
        // becomes -0.981 and the particle drops 0.0981 in the same step.
        p.velocity.y += kGravity * main_.gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (emitting_) {
        float dtEmit = dt;
        // The delay uses up the step first: with 0.05 left and dt 0.1, the other 0.05 still emits.
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, dtEmit);
            delayLeft_ -= used;
            dtEmit -= used;
        }
        // The floor keeps each slice above zero, so a duration of 0 cannot hold the loop forever.
        const float duration = std::max(0.0001f, main_.duration);
        while (dtEmit > 0.0f && emitting_) {
            // Cuts the step at the end of the duration. With duration 1, time 0.95 and dt 0.1, the
            // first 0.05 ends this cycle and a looping system spends the rest in the next.
            const float slice = std::min(dtEmit, duration - time_);
            const float to = time_ + slice;
            if (emission_.enabled) {
                // Carries fractions of a particle between steps: rate 10 at 1/60 s adds about
                // 0.167, so one appears every sixth step. The debt is paid even when the cap
                // refuses the particle, so no backlog builds up.
                emitDebt_ += std::max(0.0f, emission_.rateOverTime.Evaluate(rng_)) * slice;
                // The allowance keeps rounding from losing a particle at exact rates.
                while (emitDebt_ >= 1.0f - 1e-4f) {
                    EmitOne();
                    emitDebt_ -= 1.0f;
                }
                for (std::size_t b = 0; b < emission_.bursts.size(); ++b) {
                    const ParticleBurst& burst = emission_.bursts[b];
                    const int cycles = std::max(1, burst.cycleCount);
                    // Catches up on every repeat now due: time 0.5, interval 0.2 and 3 cycles fire
                    // at 0.5, 0.7 and 0.9. An interval of 0 fires them all together.
                    while (burstCyclesDone_[b] < cycles) {
                        const float at =
                            burst.time + burstCyclesDone_[b] * std::max(0.0f, burst.repeatInterval);
                        // Due once the playback passes its time; one at the very end of
                        // the duration fires in the step that reaches the end.
                        if (at > to || (at == to && to < duration)) break;
                        for (int i = 0; i < burst.count; ++i) EmitOne();
                        ++burstCyclesDone_[b];
                    }
                }
            }
            time_ = to;
            dtEmit -= slice;
            if (time_ >= duration) {
                if (main_.loop) {
                    // Repeats that were not due before the end are dropped, as the counters start
                    // again with the new cycle.
                    time_ = 0.0f;
                    burstCyclesDone_.assign(emission_.bursts.size(), 0);
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (state_ != State::Playing || emitting_ || !particles_.empty()) return;
    // Set before the action runs, so a callback finds the system stopped and may call Play;
    // nothing after the switch overwrites that.
    state_ = State::Stopped;
    switch (main_.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            SendMessage(*gameObject(), "OnParticleSystemStopped");
            break;
    }
}

// Live particles count in any state, including those emitted while stopped. A system paused in
// mid-emission counts even when it holds none.
bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) {
        return (p.state_ != State::Stopped && p.emitting_) || !p.particles_.empty();
    };
    if (alive(*this)) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(false))
        if (p != this && alive(*p)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake && state_ == State::Stopped) PlaySelf();
}

// Sets the state directly instead of going through FinishIfDone, so deactivation does not run the
// stop action. Ending in Stopped is what lets OnEnable start it afresh.
void ParticleSystem::OnDisable() {
    particles_.clear();
    emitting_ = false;
    state_ = State::Stopped;
}

// A negative speed is treated as 0, and Step ignores a zero dt, so the effect freezes rather than
// running backwards.
void ParticleSystem::Update() {
    const float dt = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * std::max(0.0f, main_.simulationSpeed));
}

}  // namespace pev::engine
