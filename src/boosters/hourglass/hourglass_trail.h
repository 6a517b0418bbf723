#pragma once

#include <functional>

#include "boosters/rocket/effect_feedback.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"

namespace pev {

class HourglassTrailVisualSettings : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "HourglassTrailVisualSettings";

    float MoveDuration = 1.0f;
    // No keys: the flight runs linearly.
    engine::AnimationCurve moveCurve;
};

// One hourglass flying to the level timer; it calls back on arrival and removes itself.
class HourglassTrail : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "HourglassTrail";
    static constexpr const char* kArrivalHaptic = "MenuPlayHourglassDestroyHaptic";

    void StartMove(engine::Vector3 endPosition, std::function<void()> onMoveDone);
    void CreateParticle(const engine::Ref<const engine::ObjectTemplate>& particle);

    // Editor values; either particle may be missing.
    engine::Ref<HourglassTrailVisualSettings> _visualSettings;
    engine::Ref<const engine::ObjectTemplate> startParticlePrefab;
    engine::Ref<const engine::ObjectTemplate> endParticlePrefab;

  private:
    friend struct pev::di::InjectAccess;
    void Construct(di::Optional<GameplayHapticController> haptics,
                   di::Optional<GamePlayHapticDataHolder> hapticData);

    tween::Tween _moveTween;
    EffectFeedback _feedback;
};

}  // namespace pev
