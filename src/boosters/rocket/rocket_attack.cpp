/*
 * Flies one rocket along a curved path and finishes the attack when the path ends. StartAttack
 * plays the launch sound, builds a three-point tween and leaves the rest to its completion
 * callback, which gives the hit feedback, informs the caller and destroys the rocket. Construct
 * has to run first for sounds and haptics to be heard or felt; the flight itself does not depend
 * on them.
 */
#include "boosters/rocket/rocket_attack.h"

#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void RocketAttack::Construct(di::Optional<AudioController> audio,
                             di::Optional<GameplayHapticController> haptics,
                             di::Optional<GamePlayHapticDataHolder> hapticData) {
    _feedback.Set(std::move(audio), std::move(haptics), std::move(hapticData));
}

const RocketAttackVisualSettings& RocketAttack::Settings() const {
    // Shared by the rockets that have no settings asset. It is static because the method returns a
    // reference, which must stay valid after the call.
    static const RocketAttackVisualSettings defaults;
    const RocketAttackVisualSettings* s = _visualSettings.Get();
    return s ? *s : defaults;
}

void RocketAttack::StartAttack(engine::Vector3 targetPosition, std::function<void()> onAttackDone) {
    RocketLaunchSound();
    const RocketAttackVisualSettings& s = Settings();
    const engine::Vector3 start = transform()->position();
    // With the default offset (0, 2, 0), a flight from (0, 0, 0) to (4, 0, 0) gets its peak at (2,
    // 2, 0).
    const engine::Vector3 peak = (start + targetPosition) * 0.5f + s.MovePeakMiddleOffset;
    std::vector<engine::Vector3> points{start, peak, targetPosition};
    _attackSequence = tween::CreateSequence();
    _attackSequence.Append(tween::Path(transform(), std::move(points), s.MovePeakDuration,
                                       {tween::PathType::CatmullRom, kPathResolution, kLookAhead}));
    if (s.AnimationCurve.length() > 0) _attackSequence.SetEase(s.AnimationCurve);
    // The tween dies with the rocket's object, so `this` is alive whenever this runs.
    _attackSequence.OnComplete([this, done = std::move(onAttackDone)] {
        _feedback.PlayHaptic(kHitHaptic, std::type_index(typeid(RocketAttack)));
        RocketHitSound();
        RocketHitEffect();
        // The caller is told before Destroy, while the rocket still exists; an empty callback is
        // allowed.
        if (done) done();
        engine::Object::Destroy(gameObject());
    });
}

void RocketAttack::RocketLaunchSound() {
    _feedback.PlaySound(kLaunchSound);
}

void RocketAttack::RocketHitSound() {
    _feedback.PlaySound(kHitSound);
}

void RocketAttack::RocketHitEffect() {
    if (const engine::ObjectTemplate* particle = _rocketHitParticlePrefab.Get()) {
        if (particle->root()) {
            engine::InstantiateOptions options;
            // The particle takes the rocket's place at the moment of impact, so this must run
            // before the rocket is destroyed.
            options.position = transform()->position();
            options.rotation = engine::Quaternion::identity();
            engine::InstantiateObject(*particle->root(), options);
        }
    }
}

}  // namespace pev
