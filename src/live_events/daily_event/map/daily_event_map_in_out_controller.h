#pragma once

#include <cstdint>
#include <memory>

#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/gameplay/daily_event_in_out_parameters.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The map fly-in of a won level's event items: the kind's object pops up in the middle,
// waits, shrinks and jumps onto the bar, and the controller then takes the step up.
class DailyEventMapInOutController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventMapInOutController";
    static constexpr float kBackgroundAlpha = 0.6f;
    static constexpr float kPopScale = 1.5f;
    static constexpr float kPopDuration = 0.5f;
    static constexpr float kFixedWait = 0.2f;
    static constexpr float kShrinkScale = 0.7f;
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr float kKilledDestroyDelay = 0.999f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Transform> inOutParent;
    engine::Ref<DailyEventInOutParameters> dailyEventInOutParameters;
    engine::Ref<engine::GameObject> dailyEventTargetParticle;
    engine::Ref<engine::GameObject> dailyEventGlowParticle;
    engine::Ref<engine::GameObject> dailyEventSparkleParticle;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager,
                   std::shared_ptr<di::IInstantiator> container);

    // `target` is a world position on the bar; the handle ends with the fly-in.
    engine::Coroutine CenterToTargetInOut(engine::Vector3 target, const DailyEventType* eventType,
                                          std::int32_t count);
    engine::Routine OpenBackground();
    engine::Routine CloseBackground();
    // Not awaited: the skipped fly-in's object bursts and goes. The fly-in stops with it, so
    // a skipped presentation takes no step and pays nothing.
    void PlayParticleAndDestroyInOut();
    void DailyEventParticleToggle(bool on);

    engine::GameObject* InOutObject() const { return _inOutObject.Get(); }

  private:
    engine::Routine FlyIn(engine::Vector3 target, const DailyEventType* eventType,
                          std::int32_t count);
    engine::Routine DestroyInOut();
    float Parameter(float DailyEventInOutParameters::*field) const;

    std::shared_ptr<DailyEventManager> _dailyEventManager;
    std::shared_ptr<di::IInstantiator> _container;
    engine::Ref<engine::GameObject> _inOutObject;
    engine::Coroutine _flyIn;
};

}  // namespace pev
