/*
 * Gives animations and particles a random start so that repeated visuals differ. One view jumps
 * its animator to a random point once, in Start; the others draw new values at each enabling,
 * either a seed shared by an effect and its shadow or a float parameter for the animator.
 */
#include "ui/views/random_visuals.h"

#include <cstdint>

#include "platform/base/random.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void AnimRandomFrame::Start() {
    _anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!_anim) {
        engine::Debug::LogError("AnimRandomFrame | '" + gameObject()->name() + "' has no animator");
        return;
    }
    const auto state = _anim->GetCurrentAnimatorStateInfo(0);
    if (state.name.empty()) return;  // no state to start elsewhere
    // The last argument is a fraction of the state's length: 0.25 starts a quarter of the way in.
    _anim->Play(state.name, 0, Random::Range(0.0f, 1.0f));
}

void ParticleShadowSeed::OnEnable() {
    // Pairs are matched by index, so lists of unequal length are left alone without a log.
    if (particles.empty() || particles.size() != shadowParticles.size()) return;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        _particle = particles[i];
        _shadowParticle = shadowParticles[i];
        const auto seed = static_cast<std::uint32_t>(Random::Range(0, 2147483647));
        if (!_particle || !_shadowParticle) {
            engine::Debug::LogError("ParticleShadowSeed | '" + gameObject()->name() + "' pair " +
                                    std::to_string(i) + " is not set");
            // One unset pair does not keep the later ones from being seeded.
            continue;
        }
        Reseed(*_particle, seed);
        Reseed(*_shadowParticle, seed);
    }
}

// Clearing removes particles left from the old seed, so effect and shadow both restart empty.
// Automatic seeding has to be off before Play, or the system would choose its own seed.
void ParticleShadowSeed::Reseed(engine::ParticleSystem& system, std::uint32_t seed) {
    // A seed takes only while the system is stopped.
    system.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system.SetRandomSeed(seed);
    system.SetUseAutoRandomSeed(false);
    system.Play();
}

void TeddyIdleAnimationRandomizer::OnEnable() {
    if (!animator) {
        engine::Debug::LogError("TeddyIdleAnimationRandomizer | '" + gameObject()->name() +
                                "' has no animator");
        return;
    }
    animator->SetFloat(animatorRandomMultiplierStr, Random::Range(randomMin, randomMax));
}

}  // namespace pev
