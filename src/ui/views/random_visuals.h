#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"

namespace pev {

// Starts its animation at a random point, so copies side by side do not move in step.
class AnimRandomFrame : public engine::Behaviour {
  protected:
    void Start() override;

  private:
    engine::Ref<engine::Animator> _anim;
};

// Gives each particle effect and its shadow one fresh shared seed on every enabling, so the
// shadow emits exactly what its effect does.
class ParticleShadowSeed : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::ParticleSystem>> shadowParticles;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::ParticleSystem> _shadowParticle;

  protected:
    void OnEnable() override;

  private:
    static void Reseed(engine::ParticleSystem& system, std::uint32_t seed);
};

// Varies the idle animation's pace through a float parameter of the animator.
class TeddyIdleAnimationRandomizer : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    float randomMin = 0.8f;
    float randomMax = 1.2f;
    std::string animatorRandomMultiplierStr;

  protected:
    void OnEnable() override;
};

}  // namespace pev
