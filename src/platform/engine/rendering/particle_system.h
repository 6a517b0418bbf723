#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/random.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector3.h"

namespace pev::engine {

// A value that is either one constant or drawn between two constants per particle.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max)
        : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    float constant() const { return constantMax; }
    float Evaluate(RandomGenerator& rng) const {
        return mode == Mode::Constant ? constantMax : rng.Range(constantMin, constantMax);
    }
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    // How often the burst repeats within one duration, `repeatInterval` seconds apart.
    int cycleCount = 1;
    float repeatInterval = 0.01f;
};

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    MinMaxCurve startDelay{0.0f};
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second while emitting.
    MinMaxCurve rateOverTime{10.0f};
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly: from the system's position, outwards in
// every direction (sphere), over the upper half (hemisphere) or inside a cone around the
// system's up axis.
struct ParticleShapeModule {
    enum class Shape { Sphere, Hemisphere, Cone };
    bool enabled = true;
    Shape shapeType = Shape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0.0f;
    // Seconds left; the particle dies at 0.
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
};

// A particle effect, simulated headless so that its state can be tested: emission by rate
// and bursts over a duration (looping or once), particles with lifetimes, and the play,
// stop, pause and clear controls. The same seed with automatic seeding off gives the same
// particles every time (an effect and its shadow emit the same pattern).
//
// State: stopped -> Play -> playing (emitting) -> Stop(StopEmitting) -> still playing until
// the last particle dies, then stopped. Stop(StopEmittingAndClear) stops at once. A system
// that does not loop stops emitting after its duration and stops when its particles are
// gone; its stop action then runs ("OnParticleSystemStopped" is sent to the object's
// components for Callback). Deactivating the object stops and clears the system; with
// playOnAwake it plays again whenever the object becomes active.
class ParticleSystem : public Behaviour {
  public:
    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmissionModule& emission() { return emission_; }
    ParticleShapeModule& shape() { return shape_; }

    std::uint32_t randomSeed() const { return seed_; }
    // Refused (logged) while the system is playing or paused: stop it first.
    void SetRandomSeed(std::uint32_t seed);
    bool useAutoRandomSeed() const { return autoSeed_; }
    void SetUseAutoRandomSeed(bool v) { autoSeed_ = v; }

    // `withChildren` applies the call to the active particle systems below this object too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Starts (restart: from the beginning, new seed when automatic) and advances `t` seconds
    // at once, then holds paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Emitting or holding particles (this system, and its children when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Playback position within the duration.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by `dt` seconds (already scaled by the caller).
    void Step(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend void RegisterRenderingTypes();
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void Restart();
    void EmitOne();
    void FinishIfDone();

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    std::uint32_t seed_ = 0;
    bool autoSeed_ = true;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float delayLeft_ = 0.0f;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::vector<int> burstCyclesDone_;
    std::vector<Particle> particles_;
    RandomGenerator rng_{0};
};

}  // namespace pev::engine
