/*
 * Flies the hourglass to its destination with one tween, with optional particles at both ends.
 * Everything after the start happens in the tween's completion handler, which ends by destroying
 * the object.
 */
#include "boosters/hourglass/hourglass_trail.h"

#include <typeindex>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void HourglassTrail::Construct(di::Optional<GameplayHapticController> haptics,
                               di::Optional<GamePlayHapticDataHolder> hapticData) {
    _feedback.Set({}, std::move(haptics), std::move(hapticData));
}

void HourglassTrail::CreateParticle(const engine::Ref<const engine::ObjectTemplate>& particle) {
    if (!particle || !particle->root()) return;
    engine::InstantiateOptions options;
    options.position = transform()->position();
    options.rotation = engine::Quaternion::identity();
    // No parent is set, so the particle does not hang on the trail, which is destroyed right after
    // the end particle appears.
    engine::InstantiateObject(*particle->root(), options);
}

void HourglassTrail::StartMove(engine::Vector3 endPosition, std::function<void()> onMoveDone) {
    static const HourglassTrailVisualSettings defaults;
    // Without a settings asset the shared defaults apply: one second, no curve keys.
    const HourglassTrailVisualSettings& s = _visualSettings ? *_visualSettings : defaults;
    CreateParticle(startParticlePrefab);
    _moveTween = tween::Move(transform(), endPosition, s.MoveDuration);
    if (s.moveCurve.length() > 0) _moveTween.SetEase(s.moveCurve);
    // The tween dies with the trail's object, so `this` is alive whenever this runs.
    _moveTween.OnComplete([this, done = std::move(onMoveDone)] {
        _feedback.PlayHaptic(kArrivalHaptic, std::type_index(typeid(HourglassTrail)));
        CreateParticle(endParticlePrefab);
        if (done) done();
        // Destroying comes last, since the steps above still use this object and its transform.
        engine::Object::Destroy(gameObject());
    });
}

}  // namespace pev
