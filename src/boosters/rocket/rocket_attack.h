/*
 * Declares the component that sits on a rocket prefab and carries out a single flight. Its
 * services arrive through Construct and its look through the editor values, after which
 * StartAttack is the one call a launcher has to make. The sound and effect methods are steps of
 * that flight.
 */
#pragma once

#include <functional>

#include "boosters/rocket/effect_feedback.h"
#include "boosters/rocket/rocket_visual_settings.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/tween/sequence.h"

namespace pev {

// One rocket: arcs from where it was created to a target point and calls back on arrival,
// then removes itself.
class RocketAttack : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "RocketAttack";
    static constexpr const char* kLaunchSound = "RocketLaunch";
    static constexpr const char* kHitSound = "RocketHit";
    static constexpr const char* kHitHaptic = "MenuPlayRocketAttackHaptic";
    // Goes to the path tween together with kLookAhead and the Catmull-Rom type.
    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 0.25f;

    // The target is a fixed point taken at launch, so a target that moves later is not followed.
    void StartAttack(engine::Vector3 targetPosition, std::function<void()> onAttackDone);
    void RocketLaunchSound();
    void RocketHitSound();
    void RocketHitEffect();

    // Editor values.
    engine::Ref<const engine::ObjectTemplate> _rocketHitParticlePrefab;
    // May stay unset: Settings() then returns the class defaults.
    engine::Ref<RocketAttackVisualSettings> _visualSettings;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<AudioController> audio,
                   di::Optional<GameplayHapticController> haptics,
                   di::Optional<GamePlayHapticDataHolder> hapticData);
    const RocketAttackVisualSettings& Settings() const;

    tween::Sequence _attackSequence;
    EffectFeedback _feedback;
};

}  // namespace pev
