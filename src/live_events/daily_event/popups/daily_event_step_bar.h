#pragma once

#include <memory>
#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The chest popover's events, raised by the daily event's views that show a chest reward:
// the popover's parent set to the view and reset, and the chest's items shown at a place.
class DailyEventPopoverEvents {
  public:
    EventSink<const ConsumableData&, engine::Vector3> PopoverShouldShow() {
        return popoverShouldShow_.AsSink();
    }
    EventSink<engine::Transform*> PopoverParentShouldSet() {
        return popoverParentShouldSet_.AsSink();
    }
    EventSink<> PopoverParentShouldReset() { return popoverParentShouldReset_.AsSink(); }

  protected:
    ~DailyEventPopoverEvents() = default;

    Event<const ConsumableData&, engine::Vector3> popoverShouldShow_;
    Event<engine::Transform*> popoverParentShouldSet_;
    Event<> popoverParentShouldReset_;
};

// What the daily event's step bars (the map's and the popups') share: the chest popover and
// the time left, redrawn once a second in the bar's own format.
class DailyEventStepBar : public SlowBehaviour, public DailyEventPopoverEvents {
  public:
    engine::Ref<engine::Transform> rewardPopoverSpawn;
    engine::Ref<engine::Text> remainingTimeText;

    // Moves the popover onto this bar and, with `toggle`, shows the live step's reward (the
    // shown step catches up with it).
    void ToggleChest(bool toggle);
    void UpdateRemainingTime();

  protected:
    // Hands the popover back.
    void OnDisable() override;
    void SlowUpdate() override { UpdateRemainingTime(); }
    virtual std::string FormatRemainingTime(const TimeSpan& remaining) const = 0;

    std::shared_ptr<DailyEventManager> _dailyEventManager;
};

}  // namespace pev
