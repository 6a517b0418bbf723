#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"

namespace pev {

// The pre-level power-up intro overlay: one animated item per chosen power-up, a short
// dimmed hold, a grow of the anchors, then it removes itself with whatever is still under
// it. The UI haptics listen to its two events.
class MenuPlayBoosterUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "MenuPlayBoosterUI";
    static constexpr const char* kAnimationsStarted = "Boosters animations started.";
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrowFactor = 1.2f;

    EventSink<> OnMenuPlayBoosterInstantiate() { return onInstantiate_.AsSink(); }
    EventSink<> OnMenuPlayBoosterUIDestroyed() { return onDestroyed_.AsSink(); }

    void InstantiateRocket();
    void InstantiateHourglass();
    engine::Routine PreAnimation();
    engine::Routine FadeOutBackground();
    engine::Routine ScaleUpAndStartAnimation();
    void StartBoostersAnimation();

    // Editor values: the intro item templates and the anchors they appear under.
    engine::Ref<const engine::ObjectTemplate> rocketPrefab;
    engine::Ref<const engine::ObjectTemplate> hourglassPrefab;
    engine::Ref<engine::Transform> rocketSpawnTransform;
    engine::Ref<engine::Transform> hourglassSpawnTransform;
    engine::Ref<engine::Image> backgroundImage;

    std::shared_ptr<di::IInstantiator> _instantiator;
    PEV_INJECT_FIELDS(di::Field(&MenuPlayBoosterUI::_instantiator))

  private:
    void Instantiate(const engine::Ref<const engine::ObjectTemplate>& prefab,
                     const engine::Ref<engine::Transform>& anchor);

    Event<> onInstantiate_;
    Event<> onDestroyed_;
};

}  // namespace pev
